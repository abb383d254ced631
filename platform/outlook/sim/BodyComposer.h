// A body made of several parts (text, HTML, pictures between them) as one HTML document.
#pragma once

#include <string>
#include <vector>

namespace pw::outlook::sim {

struct BodySection {
    enum class Kind { Text, Html, Picture };
    Kind kind;
    // Text: the text in UTF-8. Html: the part's HTML. Picture: the content id of its attachment.
    std::string content;
    // Html only: "UTF-8" when the HTML was converted to it; empty when the HTML declares its own.
    std::string charset = {};
};

// The sections in order as one HTML document in UTF-8: text keeps its layout, each HTML part
// gives what its body holds, a picture is an image referring to its attachment by content id.
std::string ComposeBodyHtml(const std::vector<BodySection>& sections);

}  // namespace pw::outlook::sim
