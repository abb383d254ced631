// The DOM document on pugixml: only the factory.
#pragma once

#include <memory>

#include "platform/xml/DOMDocument.h"

namespace pw::xml {

std::shared_ptr<DOMDocument> MakePugiDOMDocument();

}  // namespace pw::xml
