// Our side of the steps this layer runs inside the office (StepProtocol.h): each one call over the
// connection, made through the session, which raises Word's errors as for any call.
#pragma once

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/PaperSizes.h"

namespace pw::office {

class OfficeSession;

// A picture of an open document as the office described it at the opening; this layer alone
// changes the document afterwards and keeps the description up to date.
struct OpenPicture {
    css::uno::Reference<css::beans::XPropertySet> object;
    bool inLine = false;  // anchored as a character, where Word has a picture field
    bool linked = false;  // shows a file it does not hold
};

// A text document records nothing to undo from its opening on.
struct OpenedDocument {
    css::uno::Reference<css::lang::XComponent> component;  // empty when the office could not open the file
    bool text = false;
    std::string filter;  // the import filter the office chose
    std::vector<std::shared_ptr<OpenPicture>> pictures;
};

// Loads `url` with `properties`, or `content` in its place when given, and drops every picture linked
// to a file outside the "_files" folder beside `page` (see DocumentParts::DropOutsidePictures).
OpenedDocument OpenInOffice(OfficeSession& session, std::string_view call, const rtl::OUString& url,
                            const std::vector<css::beans::PropertyValue>& properties,
                            const std::optional<std::string>& content, const std::string& page);
// Paper (portrait dimensions) and orientation of every page style the document uses.
void SetPaperOfPages(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                     word::PageDimensions sheet);
void SetOrientationOfPages(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                           bool landscape);
// Loads a linked picture again from where it is linked to and stores it in the document; nothing
// for a picture already stored.
void EmbedPicture(OfficeSession& session, std::string_view call, OpenPicture& picture);
// Closes the document without saving it.
void CloseInOffice(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document);
// Writes the document to `url` through the export filter, its wide tables and pictures fitted to its
// pages first when `fit` (see TextAreaFit.h; a failed fitting leaves the document as it is).
void StoreInOffice(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                   const rtl::OUString& url, std::string_view filter, std::string_view filterOptions, bool fit);

}  // namespace pw::office
