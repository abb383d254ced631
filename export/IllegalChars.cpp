#include "export/IllegalChars.h"

#include "shared/FileNames.h"

namespace pw {

std::string RemoveIllegalChars(std::string_view text) {
    constexpr std::string_view kIllegal = "\\/?:|*<>&\"";
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (kIllegal.find(c) == std::string_view::npos) kept += c;
    }
    // As every name cleaner does: a subject is outside input, and may be long or hold line breaks.
    return CapNameLength(RemoveControlCharacters(kept));
}

}  // namespace pw
