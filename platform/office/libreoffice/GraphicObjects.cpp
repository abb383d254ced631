#include "platform/office/libreoffice/GraphicObjects.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
struct Link {
    bool linked = false;
    std::string origin;
};

Link LinkOf(const css::uno::Reference<css::beans::XPropertySet>& object) {
    Link link;
    css::uno::Reference<css::graphic::XGraphic> graphic;
    object->getPropertyValue(lo::Ou("Graphic")) >>= graphic;
    css::uno::Reference<css::beans::XPropertySet> descriptor(graphic, css::uno::UNO_QUERY);
    if (!descriptor.is()) return link;
    descriptor->getPropertyValue(lo::Ou("Linked")) >>= link.linked;
    rtl::OUString origin;
    descriptor->getPropertyValue(lo::Ou("OriginURL")) >>= origin;
    link.origin = lo::Utf8(origin);
    return link;
}
}  // namespace

std::vector<GraphicObject> GraphicObjectsOf(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::text::XTextGraphicObjectsSupplier> supplier(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XIndexAccess> objects(supplier->getGraphicObjects(), css::uno::UNO_QUERY_THROW);
    std::vector<GraphicObject> result;
    for (sal_Int32 i = 0; i < objects->getCount(); ++i) {
        GraphicObject entry;
        entry.object.set(objects->getByIndex(i), css::uno::UNO_QUERY_THROW);
        css::text::TextContentAnchorType anchor = css::text::TextContentAnchorType_AT_PARAGRAPH;
        entry.object->getPropertyValue(lo::Ou("AnchorType")) >>= anchor;
        entry.inLine = anchor == css::text::TextContentAnchorType_AS_CHARACTER;
        const Link link = LinkOf(entry.object);
        entry.linked = link.linked;
        entry.originUrl = link.origin;
        result.push_back(entry);
    }
    return result;
}

bool IsLinked(const css::uno::Reference<css::beans::XPropertySet>& object) { return LinkOf(object).linked; }

void EmbedGraphic(const css::uno::Reference<css::uno::XComponentContext>& context,
                  const css::uno::Reference<css::beans::XPropertySet>& object) {
    const Link link = LinkOf(object);
    if (!link.linked) return;
    // Setting the linked graphic back keeps the link: only a graphic loaded anew is stored.
    auto provider = css::graphic::GraphicProvider::create(context);
    css::uno::Reference<css::graphic::XGraphic> graphic =
        provider->queryGraphic(lo::Properties({lo::Property("URL", css::uno::Any(lo::Ou(link.origin)))}));
    if (!graphic.is()) throw word::CommandFailed("cannot load the picture " + link.origin);
    object->setPropertyValue(lo::Ou("Graphic"), css::uno::Any(graphic));
}

void DropOutsidePictures(const css::uno::Reference<css::lang::XComponent>& document, const PictureScope& scope) {
    for (const GraphicObject& entry : GraphicObjectsOf(document))
        if (entry.linked && !entry.originUrl.empty() && !scope.Admit(entry.originUrl, scope.pageFolder()))
            css::uno::Reference<css::lang::XComponent>(entry.object, css::uno::UNO_QUERY_THROW)->dispose();
}

}  // namespace pw::office
