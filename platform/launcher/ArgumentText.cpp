#include "platform/launcher/ArgumentText.h"

namespace pw::launcher {

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> args;
    if (text.empty()) return args;
    for (std::size_t start = 0;;) {
        const auto space = text.find(' ', start);
        args.emplace_back(text.substr(start, space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return args;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

}  // namespace pw::launcher
