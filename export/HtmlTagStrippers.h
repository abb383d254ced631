// Removing the bare document tags from an item's page before it joins a merged page.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The text without every "<HTML>", "</HTML>", "<html>", "</html>", "</body>", "</BODY>", "<body>" and
// "<BODY>", matched exactly: a tag written otherwise or with attributes stays.
std::string StripHtmlDocumentTags(std::string_view text);

// The text without every "</HTML>", "</html>", "</body>" and "</BODY>", matched exactly.
std::string StripHtmlClosingTags(std::string_view text);

}  // namespace pw
