/*
 * Reads and writes page styles through XMultiPropertySet, fetching or setting several properties
 * in one remote call. The values come back in the same order as the names are passed, so each
 * function reads its results by index. PageStylesInUse looks up the document's "PageStyles" family
 * and keeps the styles that report being in use. The other functions then work on those styles.
 */
#include "platform/office/libreoffice/PageStyle.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

bool IsLandscape(const PageStyle& style) {
    bool landscape = false;
    // If the Any does not hold a bool, the extraction fails and landscape stays false.
    style->getPropertyValues(lo::Names({"IsLandscape"}))[0] >>= landscape;
    return landscape;
}

word::PageDimensions PageOf(const PageStyle& style) {
    // The names are alphabetical, so Height comes back at index 0 and Width at index 1.
    const css::uno::Sequence<css::uno::Any> values = style->getPropertyValues(lo::Names({"Height", "Width"}));
    word::PageDimensions page{};
    values[0] >>= page.height;
    values[1] >>= page.width;
    return page;
}

void SetPage(const PageStyle& style, word::PageDimensions page, bool landscape) {
    // IsLandscape sits between Height and Width to keep the names alphabetical, and the values
    // follow that same order.
    style->setPropertyValues(lo::Names({"Height", "IsLandscape", "Width"}),
                             lo::Values({css::uno::Any(page.height), css::uno::Any(landscape), css::uno::Any(page.width)}));
}

TextArea TextAreaOf(const PageStyle& style) {
    const css::uno::Sequence<css::uno::Any> values = style->getPropertyValues(
        lo::Names({"BottomMargin", "Height", "LeftMargin", "RightMargin", "TopMargin", "Width"}));
    sal_Int32 bottom = 0, height = 0, left = 0, right = 0, top = 0, width = 0;
    values[0] >>= bottom;
    values[1] >>= height;
    values[2] >>= left;
    values[3] >>= right;
    values[4] >>= top;
    values[5] >>= width;
    // For example, a width of 21000 with 2000 margins on each side gives 17000. A height of 29700
    // with 2500 top and bottom gives 24700.
    return {width - left - right, height - top - bottom};
}

std::vector<PageStyle> PageStylesInUse(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::style::XStyleFamiliesSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XNameAccess> styles(
        supplier->getStyleFamilies()->getByName(lo::Ou("PageStyles")), css::uno::UNO_QUERY_THROW);
    std::vector<PageStyle> inUse;
    for (const rtl::OUString& name : styles->getElementNames()) {
        css::uno::Reference<css::style::XStyle> style(styles->getByName(name), css::uno::UNO_QUERY_THROW);
        // UNO_QUERY_THROW raises if a style lacks XMultiPropertySet, so every entry returned can
        // take the batched calls.
        if (style->isInUse()) inUse.emplace_back(style, css::uno::UNO_QUERY_THROW);
    }
    // This fallback gives at least one style: the one named by the text's start. getByName raises
    // if that name is not in the family.
    if (inUse.empty()) {
        css::uno::Reference<css::text::XTextDocument> text(document, css::uno::UNO_QUERY_THROW);
        PropertySet start(text->getText()->getStart(), css::uno::UNO_QUERY_THROW);
        rtl::OUString name;
        start->getPropertyValue(lo::Ou("PageStyleName")) >>= name;
        inUse.emplace_back(styles->getByName(name), css::uno::UNO_QUERY_THROW);
    }
    return inUse;
}

}  // namespace pw::office
