#include "platform/launcher/ArgumentText.h"

#include "platform/core/Split.h"

namespace pw::launcher {

std::vector<std::string> SplitArguments(std::string_view text) { return Split(text, " "); }

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

}  // namespace pw::launcher
