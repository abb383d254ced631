// Creates the XML DOM document through the MSXML ProgIDs, newest first.
#pragma once

#include <memory>
#include <string>

#include "platform/xml/DOMDocument.h"
#include "shared/SharedObjects.h"

namespace pw {

// A new DOM document, or nothing after telling the user that the XML library is missing.
std::shared_ptr<xml::DOMDocument> CreateXMLDocument(SharedObjects& so);

// How every value of a job file is read: the text of the node's first child node. A node that is
// missing, or has no content, raises error 91 as a read through a missing object does.
std::string FirstChildText(const std::shared_ptr<xml::XMLDOMNode>& node);

}  // namespace pw
