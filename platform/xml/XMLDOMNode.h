// Stands in for MSXML's IXMLDOMNode: the members the system calls, named as MSXML names them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/Object.h"
#include "platform/xml/XMLDOMNodeList.h"

namespace pw::xml {

// Members raise pw::Err where MSXML would raise.
class XMLDOMNode : public com::Object {
public:
    // The text of the node and of everything below it, in document order.
    virtual std::string text() const = 0;
    // Replaces the node's children by the one text.
    virtual void put_text(const std::string& text) = 0;
    // Moves the node (with everything below it) to the end of this node's children; gives it back.
    virtual std::shared_ptr<XMLDOMNode> appendChild(const std::shared_ptr<XMLDOMNode>& newChild) = 0;
    // The first node, in document order, that the XPath expression selects from here, or nothing.
    virtual std::shared_ptr<XMLDOMNode> selectSingleNode(const std::string& queryString) = 0;
    // Every node directly below this one (elements and text alike), in document order.
    virtual std::shared_ptr<XMLDOMNodeList> childNodes() = 0;
    // IXMLDOMElement's: the element's attribute of that name; nothing when it has none (MSXML gives
    // null), as for a node that is no element.
    virtual std::optional<std::string> getAttribute(const std::string& name) const = 0;
    // IXMLDOMElement's: gives the element the attribute, or the attribute its new value.
    virtual void setAttribute(const std::string& name, const std::string& value) = 0;
};

}  // namespace pw::xml
