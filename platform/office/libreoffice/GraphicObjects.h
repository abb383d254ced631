// The pictures of an open text document, and the two things done to them: embed a linked one, drop one from outside.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <string>
#include <vector>

#include "platform/office/PictureScope.h"

namespace pw::office {

struct GraphicObject {
    css::uno::Reference<css::beans::XPropertySet> object;
    bool inLine = false;   // anchored as a character, where Word has a picture field
    bool linked = false;   // shows a file it does not hold
    std::string originUrl;
};

// Call these inside OfficeSession::Call: they talk to the office.
std::vector<GraphicObject> GraphicObjectsOf(const css::uno::Reference<css::lang::XComponent>& document);
bool IsLinked(const css::uno::Reference<css::beans::XPropertySet>& object);
// Loads the picture again from where it is linked to and stores it in the document.
void EmbedGraphic(const css::uno::Reference<css::uno::XComponentContext>& context,
                  const css::uno::Reference<css::beans::XPropertySet>& object);
// Removes every picture linked to a file the scope does not admit, a remote one among them, so that
// no output points at the network or holds a file that is not the document's own.
void DropOutsidePictures(const css::uno::Reference<css::lang::XComponent>& document, const PictureScope& scope);

}  // namespace pw::office
