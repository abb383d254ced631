// Creates the XML DOM document through the MSXML ProgIDs, newest first.
#pragma once

#include <memory>
#include <string>

#include "platform/xml/DOMDocument.h"
#include "shared/SharedObjects.h"

namespace pw {

// A new DOM document, or nothing after telling the user that the XML library is missing.
std::shared_ptr<xml::DOMDocument> CreateXMLDocument(SharedObjects& so);

}  // namespace pw
