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

using PictureObject = css::uno::Reference<css::beans::XPropertySet>;

// Where a picture's graphic comes from.
struct PictureLink {
    bool linked = false;  // shows a file it does not hold
    std::string origin;
};

// Call these inside OfficeSession::Call: they talk to the office, one remote call per fact asked, so
// each caller asks only what it needs.
std::vector<PictureObject> PicturesOf(const css::uno::Reference<css::lang::XComponent>& document);
// Anchored as a character, where Word has a picture field.
bool IsInLine(const PictureObject& picture);
PictureLink LinkOf(const PictureObject& picture);
bool IsLinked(const PictureObject& picture);
// Loads the picture again from where it is linked to and stores it in the document.
void EmbedGraphic(const css::uno::Reference<css::uno::XComponentContext>& context, const PictureObject& picture);
// Linked to a file the scope does not admit, a remote one among them.
bool IsOutside(const PictureObject& picture, const PictureScope& scope);

}  // namespace pw::office
