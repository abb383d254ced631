#include "platform/office/libreoffice/OfficePageSetup.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <string>
#include <vector>

#include "platform/office/PaperSizes.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/PageStyle.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
Err InvalidValue(const std::string& what, int value) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument (" + what + " " + std::to_string(value) + ")",
               "Microsoft Word");
}

// Word's page setup covers every section; the office's sections are the page styles in use. A
// document that reports none in use gets the style its text starts with.
std::vector<PropertySet> PageStylesInUse(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XNameAccess> styles(
        supplier->getStyleFamilies()->getByName(lo::Ou("PageStyles")), css::uno::UNO_QUERY_THROW);
    std::vector<PropertySet> inUse;
    for (const rtl::OUString& name : styles->getElementNames()) {
        css::uno::Reference<css::style::XStyle> style(styles->getByName(name), css::uno::UNO_QUERY_THROW);
        if (style->isInUse()) inUse.emplace_back(style, css::uno::UNO_QUERY_THROW);
    }
    if (inUse.empty()) {
        css::uno::Reference<css::text::XTextDocument> text(document, css::uno::UNO_QUERY_THROW);
        PropertySet start(text->getText()->getStart(), css::uno::UNO_QUERY_THROW);
        rtl::OUString name;
        start->getPropertyValue(lo::Ou("PageStyleName")) >>= name;
        inUse.emplace_back(styles->getByName(name), css::uno::UNO_QUERY_THROW);
    }
    return inUse;
}
}  // namespace

const std::vector<PropertySet>& OfficePageSetup::StylesInUse() {
    if (!stylesInUse_) stylesInUse_ = PageStylesInUse(document_);
    return *stylesInUse_;
}

void OfficePageSetup::SetPaperSize(int paperSize) {
    const std::optional<word::PageDimensions> sheet = word::PaperDimensions(paperSize);
    if (!sheet) throw InvalidValue("PaperSize", paperSize);
    session_->Call("PageSetup.PaperSize", [&] {
        for (const PropertySet& style : StylesInUse()) {
            const bool landscape = IsLandscape(style);
            SetPage(style, word::Oriented(*sheet, landscape), landscape);
        }
    });
}

void OfficePageSetup::SetOrientation(int orientation) {
    if (orientation != word::wdOrientPortrait && orientation != word::wdOrientLandscape)
        throw InvalidValue("Orientation", orientation);
    const bool landscape = orientation == word::wdOrientLandscape;
    session_->Call("PageSetup.Orientation", [&] {
        for (const PropertySet& style : StylesInUse())
            SetPage(style, word::Oriented(PageOf(style), landscape), landscape);
    });
}

}  // namespace pw::office
