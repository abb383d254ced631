// Makes the DOM document creatable by the MSXML ProgIDs the system tries.
#pragma once

#include "platform/com/Activation.h"

namespace pw::xml {

// "MSXML2.DOMDocument.6.0", ".4.0", ".3.0" and the unversioned ProgID, all on pugixml.
void RegisterXmlClasses(com::Activation& activation);

}  // namespace pw::xml
