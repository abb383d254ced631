#include "platform/office/libreoffice/PageStyle.h"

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

}  // namespace pw::office
