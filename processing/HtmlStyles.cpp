#include "processing/HtmlStyles.h"

#include <algorithm>

#include "platform/core/AsciiText.h"

namespace pw {

namespace {

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kStyleOpen = "<style";
constexpr std::string_view kStyleClose = "</style";

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    return std::equal(word.begin(), word.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, char b) { return a == LowerAscii(b); });
}

// What may follow a tag name: the name ends there ("<styles>" is another element).
bool EndsTagName(std::string_view text, std::size_t at) {
    if (at >= text.size()) return false;
    const char c = text[at];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The position just after the ">" that closes the tag starting at `at`; quoted attribute values
// may hold ">". npos when the tag never closes.
std::size_t TagEnd(std::string_view text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The position just after the end tag that closes a style element whose content starts at `from`.
std::size_t StyleEnd(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2)) {
        if (StartsWithNoCase(text, at, kStyleClose) && EndsTagName(text, at + kStyleClose.size()))
            return TagEnd(text, at);
    }
    return std::string_view::npos;
}

}  // namespace

std::string RemoveStyleElements(std::string_view html) {
    std::string kept;
    kept.reserve(html.size());
    std::size_t done = 0;
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at)) {
        if (html.compare(at, kCommentOpen.size(), kCommentOpen) == 0) {
            const std::size_t close = html.find(kCommentClose, at + kCommentOpen.size());
            if (close == std::string_view::npos) break;
            at = close + kCommentClose.size();
            continue;
        }
        if (StartsWithNoCase(html, at, kStyleOpen) && EndsTagName(html, at + kStyleOpen.size())) {
            const std::size_t contentStart = TagEnd(html, at);
            const std::size_t end = contentStart == std::string_view::npos ? contentStart : StyleEnd(html, contentStart);
            if (end == std::string_view::npos) break;
            kept.append(html.substr(done, at - done));
            done = at = end;
            continue;
        }
        ++at;
    }
    kept.append(html.substr(done));
    return kept;
}

}  // namespace pw
