#include "tools/sheafbinder/ArgumentText.h"

namespace pw::sheafbinder {

namespace {
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}
}  // namespace

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

std::vector<std::string> SplitArgumentText(std::string_view text) { return SplitAt(text, " "); }

std::string DecodeSpaces(std::string_view token) {
    constexpr std::string_view kSpace = "[WS]";
    std::string decoded;
    decoded.reserve(token.size());
    std::size_t start = 0;
    for (std::size_t at; (at = token.find(kSpace, start)) != std::string_view::npos; start = at + kSpace.size()) {
        decoded.append(token.substr(start, at - start));
        decoded += ' ';
    }
    decoded.append(token.substr(start));
    return decoded;
}

std::vector<std::string> SplitPathList(std::string_view token) { return SplitAt(DecodeSpaces(token), "\r\n"); }

}  // namespace pw::sheafbinder
