// Stands in for MSXML's IXMLDOMNodeList: the members the system calls, named as MSXML names them.
#pragma once

#include <memory>

#include "platform/com/Object.h"

namespace pw::xml {

class XMLDOMNode;

// The nodes as they stood when the list was asked for, in document order, counted from 0.
class XMLDOMNodeList : public com::Object {
public:
    virtual int length() const = 0;
    // The node at the index, or nothing for an index outside the list, as MSXML gives it.
    virtual std::shared_ptr<XMLDOMNode> item(int index) const = 0;
};

}  // namespace pw::xml
