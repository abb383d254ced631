#include "shared/XmlDocument.h"

#include "platform/core/IgnoreErr.h"
#include "shared/OutlookAccess.h"

namespace pw {

namespace {
constexpr const char* kDomProgIds[] = {"MSXML2.DOMDocument.6.0", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.3.0",
                                       "MSXML2.DOMDocument"};
}  // namespace

std::shared_ptr<xml::DOMDocument> CreateXMLDocument(SharedObjects& so) {
    // Errors are ignored throughout: a ProgID that cannot be created gives nothing and the next is tried.
    for (const bool outlookFirst : {false, true}) {
        for (const char* progId : kDomProgIds) {
            if (auto document = std::dynamic_pointer_cast<xml::DOMDocument>(CreateObjectWithOutlook(so, progId, outlookFirst)))
                return document;
        }
    }
    IgnoreErr("message", [&] {
        so.forms.MsgBox("There is a problem with the MS-XML library. Either it is corrupted or not installed!",
                        forms::vbCritical, so.identity.title);
    });
    return nullptr;
}

}  // namespace pw
