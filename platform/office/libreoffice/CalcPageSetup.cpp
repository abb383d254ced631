#include "platform/office/libreoffice/CalcPageSetup.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>

#include <optional>
#include <string>

#include "platform/office/PaperSizes.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/PageStyle.h"
#include "platform/office/libreoffice/RaisedAs.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
// Excel's error for a page-setup value it cannot take.
constexpr std::int32_t kCannotSetProperty = 1004;

Err CannotSet(const std::string& property, int value) {
    return Err(kCannotSetProperty,
               "Unable to set the " + property + " property of the PageSetup class (" + std::to_string(value) + ")",
               std::string(kExcelSource));
}

// Sheets share page styles by name: the sheet's own is the one its "PageStyle" names.
PageStyle PageStyleOf(const css::uno::Reference<css::lang::XComponent>& document,
                        const css::uno::Reference<css::sheet::XSpreadsheet>& sheet) {
    rtl::OUString name;
    PropertySet(sheet, css::uno::UNO_QUERY_THROW)->getPropertyValue(lo::Ou("PageStyle")) >>= name;
    css::uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XNameAccess> styles(
        supplier->getStyleFamilies()->getByName(lo::Ou("PageStyles")), css::uno::UNO_QUERY_THROW);
    return PageStyle(styles->getByName(name), css::uno::UNO_QUERY_THROW);
}

// One page wide, as many pages down as the sheet needs.
void FitToWidth(const PageStyle& style) {
    style->setPropertyValues(lo::Names({"ScaleToPagesX", "ScaleToPagesY"}),
                             lo::Values({css::uno::Any(sal_Int16(1)), css::uno::Any(sal_Int16(0))}));
}
}  // namespace

void CalcPageSetup::SetPaperSize(int paperSize) {
    const std::optional<word::PageDimensions> sheet = excel::PaperDimensions(paperSize);
    if (!sheet) throw CannotSet("PaperSize", paperSize);
    RaisedAs(kExcelSource, [&] {
        session_->Call("PageSetup.PaperSize", [&] {
            const PageStyle style = PageStyleOf(document_, sheet_);
            const bool landscape = IsLandscape(style);
            SetPage(style, word::Oriented(*sheet, landscape), landscape);
            FitToWidth(style);
        });
    });
}

void CalcPageSetup::SetOrientation(int orientation) {
    if (orientation != excel::xlPortrait && orientation != excel::xlLandscape) throw CannotSet("Orientation", orientation);
    const bool landscape = orientation == excel::xlLandscape;
    RaisedAs(kExcelSource, [&] {
        session_->Call("PageSetup.Orientation", [&] {
            const PageStyle style = PageStyleOf(document_, sheet_);
            SetPage(style, word::Oriented(PageOf(style), landscape), landscape);
            FitToWidth(style);
        });
    });
}

}  // namespace pw::office
