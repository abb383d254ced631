// The empty paragraph the office ends a text with when the text's last part is a table.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace pw::office {

// A text cannot end with a table in the office: it puts an empty paragraph after it, which a reader
// of the page never wrote. Where the table ends at the foot of a page, that paragraph alone starts
// another, blank one: it is hidden. Runs inside the office (DocumentSteps.h).
void HideParagraphAfterLastTable(const css::uno::Reference<css::lang::XComponent>& document);

}  // namespace pw::office
