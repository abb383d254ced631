#include "shared/SpacePlaceholder.h"

#include "platform/core/Split.h"

namespace pw {

std::string EncodeSpaces(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (c == ' ') encoded += "[WS]";
        else encoded += c;
    }
    return encoded;
}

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

std::vector<std::string> SplitPathList(std::string_view token) {
    std::vector<std::string> paths = Split(DecodeSpaces(token), "\r\n");
    if (paths.empty()) paths.emplace_back();
    return paths;
}

}  // namespace pw
