#include "addin/XmlText.h"

#include "platform/core/MarkupEscape.h"

namespace pw {

namespace {

std::string Tag(std::string_view name, std::initializer_list<XmlAttribute> attributes, bool empty) {
    std::string text = "<";
    text += name;
    for (const auto& [attribute, value] : attributes) {
        if (value.empty()) continue;
        text += ' ';
        text += attribute;
        text += "=\"";
        text += MarkupEscaped(value);
        text += '"';
    }
    text += empty ? "/>" : ">";
    return text;
}

}  // namespace

std::string XmlStart(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    return Tag(name, attributes, false);
}

std::string XmlEmpty(std::string_view name, std::initializer_list<XmlAttribute> attributes) {
    return Tag(name, attributes, true);
}

std::string XmlEnd(std::string_view name) { return "</" + std::string(name) + ">"; }

}  // namespace pw
