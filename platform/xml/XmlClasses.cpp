#include "platform/xml/XmlClasses.h"

#include "platform/xml/PugiDOMDocument.h"

namespace pw::xml {

void RegisterXmlClasses(com::Activation& activation) {
    for (const char* progId : {"MSXML2.DOMDocument.6.0", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.3.0",
                               "MSXML2.DOMDocument"}) {
        activation.Register(progId, [] { return MakePugiDOMDocument(); });
    }
}

}  // namespace pw::xml
