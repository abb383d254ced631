// How a value travels in a job file, for its writer and its reader alike. A path may hold any byte
// but "/" and NUL, while XML text is UTF-8 without most control characters: a value XML cannot hold
// as it is travels percent-escaped, its element marked Encoding="Percent".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XMLDOMNode.h"

namespace pw {

// Gives the element the value as its text: as it is when XML holds it so, which leaves such a job
// file as it has always been; else escaped (EscapeForXml) and the element marked. An empty value
// leaves the element without content.
void PutJobText(xml::XMLDOMNode& element, std::string_view value);

// The value the element carries: the text of its first child node, its bytes restored when the
// element is marked. Raises error 91 when the element or its content is missing, as a read through a
// missing object does, and error 5 for a mark or an escape it cannot read.
std::string JobText(const std::shared_ptr<xml::XMLDOMNode>& element);

// Whether XML text holds the value byte for byte: valid UTF-8 without a control character other than
// tab and line feed (a carriage return would be read back as a line feed).
bool XmlHoldsAsIs(std::string_view value);

// The value with "%" and every byte that XML text cannot hold written "%XX" (two capital hex digits);
// the rest stays as it is, so that the path still reads as one.
std::string EscapeForXml(std::string_view value);

// The bytes back from EscapeForXml's text. Raises error 5 for a "%" without two hex digits after it.
std::string UnescapeFromXml(std::string_view text);

}  // namespace pw
