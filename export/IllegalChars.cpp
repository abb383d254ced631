#include "export/IllegalChars.h"

namespace pw {

std::string RemoveIllegalChars(std::string_view text) {
    constexpr std::string_view kIllegal = "\\/?:|*<>&\"";
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (kIllegal.find(c) == std::string_view::npos) kept += c;
    }
    return kept;
}

}  // namespace pw
