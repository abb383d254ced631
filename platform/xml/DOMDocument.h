// Stands in for MSXML's DOMDocument: the members the system calls, named as MSXML names them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/xml/XMLDOMNode.h"

namespace pw::xml {

// Stands in for MSXML's IXMLDOMParseError: why the last load failed; errorCode 0 after one that succeeded.
struct XMLDOMParseError {
    std::int32_t errorCode = 0;
    std::string reason;
    std::int64_t filepos = 0;  // the byte offset where parsing stopped
};

class DOMDocument : public XMLDOMNode {
public:
    // Loading is always synchronous here; the switch is kept because every caller sets it.
    virtual void put_async(bool async) = 0;
    // Parse a file or a text; false (and an empty document) when it is not well-formed XML.
    virtual bool load(const std::string& xmlSource) = 0;
    virtual bool loadXML(const std::string& bstrXML) = 0;
    // Writes the document as UTF-8, without whitespace between elements; raises when it cannot.
    virtual void save(const std::string& destination) = 0;
    // The root element, or nothing.
    virtual std::shared_ptr<XMLDOMNode> documentElement() = 0;
    // A new element that belongs to this document and is not placed in it yet.
    virtual std::shared_ptr<XMLDOMNode> createElement(const std::string& tagName) = 0;
    // Every element of that name ("*": of any name) in the document, in document order.
    virtual std::shared_ptr<XMLDOMNodeList> getElementsByTagName(const std::string& tagName) = 0;
    virtual XMLDOMParseError parseError() const = 0;
};

}  // namespace pw::xml
