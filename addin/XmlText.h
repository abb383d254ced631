// Element text of the ribbon documents: start, empty and end tags with escaped attribute values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

// An attribute with an empty value is left out, so a table can say "none" with "".
struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

std::string XmlStart(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
std::string XmlEmpty(std::string_view name, std::initializer_list<XmlAttribute> attributes = {});
std::string XmlEnd(std::string_view name);

}  // namespace pw
