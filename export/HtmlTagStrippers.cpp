#include "export/HtmlTagStrippers.h"

#include <initializer_list>

namespace pw {

namespace {

std::string RemoveEach(std::string_view text, std::initializer_list<std::string_view> tags) {
    std::string kept(text);
    for (const auto tag : tags) {
        std::string next;
        next.reserve(kept.size());
        std::size_t from = 0;
        for (auto at = kept.find(tag); at != std::string::npos; at = kept.find(tag, from)) {
            next.append(kept, from, at - from);
            from = at + tag.size();
        }
        next.append(kept, from);
        kept = std::move(next);
    }
    return kept;
}

}  // namespace

std::string StripHtmlDocumentTags(std::string_view text) {
    return RemoveEach(text, {"<HTML>", "</HTML>", "<html>", "</html>", "</body>", "</BODY>", "<body>", "<BODY>"});
}

std::string StripHtmlClosingTags(std::string_view text) {
    return RemoveEach(text, {"</HTML>", "</html>", "</body>", "</BODY>"});
}

}  // namespace pw
