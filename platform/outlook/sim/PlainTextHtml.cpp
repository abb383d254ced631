#include "platform/outlook/sim/PlainTextHtml.h"

#include "platform/outlook/sim/HtmlDoc.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {
constexpr int kTabStop = 8;
constexpr const char* kNoBreakSpace = "\xC2\xA0";
}  // namespace

std::string KeepSpacing(const std::string& line) {
    std::string out;
    out.reserve(line.size() + line.size() / 4);
    int column = 0;
    bool afterSpace = true;  // a space starting the line keeps its width too
    auto space = [&] {
        out += afterSpace ? kNoBreakSpace : " ";
        afterSpace = true;
        ++column;
    };
    for (const char c : line) {
        if (c == '\t') {
            do space(); while (column % kTabStop != 0);
            continue;
        }
        if (c == ' ') {
            space();
            continue;
        }
        out += c;
        afterSpace = false;
        // Columns count characters: continuation bytes of UTF-8 take none.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    return out;
}

xmlNodePtr PlainTextDiv(const std::string& text) {
    xmlNodePtr div = xmlNewNode(nullptr, X("div"));
    xmlNewProp(div, X("class"), X("PlainText"));
    xmlNewProp(div, X("style"), X("font-family:'Courier New';font-size:10pt"));
    const std::string lines = ToCrLf(text);
    std::size_t start = 0;
    while (start < lines.size()) {
        auto end = lines.find("\r\n", start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) xmlAddChild(div, xmlNewText(X(KeepSpacing(lines.substr(start, end - start)))));
        xmlAddChild(div, xmlNewNode(nullptr, X("br")));
        start = end + 2;
    }
    return div;
}

}  // namespace pw::outlook::sim
