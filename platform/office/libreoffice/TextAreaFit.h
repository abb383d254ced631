// Tables and pictures wider than the room they stand in, narrowed to it as Word's import of a page does,
// and pictures taller than a page's text area, shortened to it.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include "platform/office/libreoffice/DocumentParts.h"

namespace pw::office {

// A table wider than the text area of its pages, or than the cell it stands in, takes that width, its
// columns in their proportions; a picture wider than its room or taller than the text area shrinks to
// fit both, keeping its proportions. Nested tables are fitted from the outside in, so each fits the
// cell its parent keeps. Runs inside the office (DocumentSteps.h), once the page size is set: the room
// is that of the narrowest page in use, the height that of the shortest.
void FitToTextArea(const css::uno::Reference<css::lang::XComponent>& document, DocumentParts& parts);

}  // namespace pw::office
