#include "platform/core/Split.h"

namespace pw {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    if (text.empty()) return {};
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + separator.size();
    }
}

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace pw
