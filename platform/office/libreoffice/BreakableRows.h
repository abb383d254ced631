// Table rows the office would keep whole on one page, let break across pages.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace pw::office {

// The office never breaks a row that repeats as a heading, nor a row whose cell holds a section that
// holds a table: such a row taller than a page is cut at the page's foot, with all it holds. A page's
// table whose rows are all in its head makes the first; a named division around a table inside a
// cell makes the second. A table of heading rows alone has no rows to repeat them above: it stops
// repeating them. A section inside a cell that holds a table goes, its content staying where it is.
// Runs inside the office (DocumentSteps.h).
void LetRowsBreak(const css::uno::Reference<css::lang::XComponent>& document);

}  // namespace pw::office
