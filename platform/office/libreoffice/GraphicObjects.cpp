/*
 * Reads and changes the graphic objects of an open text document through their property sets.
 * PicturesOf lists them by index. LinkOf reads whether a picture's graphic is linked and where it
 * comes from, and IsLinked, EmbedGraphic and IsOutside all build on that one read. EmbedGraphic
 * stores a linked picture's graphic in the document, and IsOutside judges a link against a
 * PictureScope.
 */
#include "platform/office/libreoffice/GraphicObjects.h"

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

// UNO_QUERY_THROW raises on any object that has no property set, so no empty reference enters the
// list.
std::vector<PictureObject> PicturesOf(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::text::XTextGraphicObjectsSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XIndexAccess> objects(supplier->getGraphicObjects(), css::uno::UNO_QUERY_THROW);
    std::vector<PictureObject> pictures;
    for (sal_Int32 i = 0, count = objects->getCount(); i < count; ++i)
        pictures.emplace_back(objects->getByIndex(i), css::uno::UNO_QUERY_THROW);
    return pictures;
}

bool IsInLine(const PictureObject& picture) {
    // The anchor stays AT_PARAGRAPH when the property cannot be read as an anchor type, so such a
    // picture counts as not in line.
    css::text::TextContentAnchorType anchor = css::text::TextContentAnchorType_AT_PARAGRAPH;
    picture->getPropertyValue(lo::Ou("AnchorType")) >>= anchor;
    return anchor == css::text::TextContentAnchorType_AS_CHARACTER;
}

PictureLink LinkOf(const PictureObject& picture) {
    PictureLink link;
    css::uno::Reference<css::graphic::XGraphic> graphic;
    picture->getPropertyValue(lo::Ou("Graphic")) >>= graphic;
    css::uno::Reference<css::beans::XMultiPropertySet> descriptor(graphic, css::uno::UNO_QUERY);
    // A picture with no graphic, or with a graphic that has no multi-property set, gives linked
    // false and an empty origin.
    if (!descriptor.is()) return link;
    // The values come back in the order of the names: index 0 is Linked, index 1 is OriginURL.
    const css::uno::Sequence<css::uno::Any> values = descriptor->getPropertyValues(lo::Names({"Linked", "OriginURL"}));
    values[0] >>= link.linked;
    rtl::OUString origin;
    values[1] >>= origin;
    link.origin = lo::Utf8(origin);
    return link;
}

bool IsLinked(const PictureObject& picture) { return LinkOf(picture).linked; }

void EmbedGraphic(const css::uno::Reference<css::uno::XComponentContext>& context, const PictureObject& picture) {
    const PictureLink link = LinkOf(picture);
    // An embedded picture is left as it is.
    if (!link.linked) return;
    // Setting the linked graphic back keeps the link: only a graphic loaded anew is stored.
    auto provider = css::graphic::GraphicProvider::create(context);
    css::uno::Reference<css::graphic::XGraphic> graphic =
        provider->queryGraphic(lo::Properties({lo::Property("URL", css::uno::Any(lo::Ou(link.origin)))}));
    // A null graphic means the origin could not be loaded. The error names the origin, and the
    // picture keeps its link.
    if (!graphic.is()) throw word::CommandFailed("cannot load the picture " + link.origin);
    picture->setPropertyValue(lo::Ou("Graphic"), css::uno::Any(graphic));
}

bool IsOutside(const PictureObject& picture, const PictureScope& scope) {
    const PictureLink link = LinkOf(picture);
    // A linked picture with an empty origin counts as inside. Otherwise Admit decides, given the
    // origin and the scope's page folder.
    return link.linked && !link.origin.empty() && !scope.Admit(link.origin, scope.pageFolder());
}

}  // namespace pw::office
