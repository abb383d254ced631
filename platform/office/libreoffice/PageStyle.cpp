#include "platform/office/libreoffice/PageStyle.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

bool IsLandscape(const PropertySet& style) {
    bool landscape = false;
    style->getPropertyValue(lo::Ou("IsLandscape")) >>= landscape;
    return landscape;
}

word::PageDimensions PageOf(const PropertySet& style) {
    word::PageDimensions page{};
    style->getPropertyValue(lo::Ou("Width")) >>= page.width;
    style->getPropertyValue(lo::Ou("Height")) >>= page.height;
    return page;
}

void SetPage(const PropertySet& style, word::PageDimensions page, bool landscape) {
    style->setPropertyValue(lo::Ou("IsLandscape"), css::uno::Any(landscape));
    style->setPropertyValue(lo::Ou("Width"), css::uno::Any(page.width));
    style->setPropertyValue(lo::Ou("Height"), css::uno::Any(page.height));
}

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

}  // namespace pw::office
