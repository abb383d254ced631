#include "platform/office/libreoffice/EndParagraph.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XContentEnumerationAccess.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

bool HasTables(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::container::XIndexAccess> tables(
        css::uno::Reference<css::text::XTextTablesSupplier>(document, css::uno::UNO_QUERY_THROW)->getTextTables(),
        css::uno::UNO_QUERY_THROW);
    return tables->getCount() > 0;
}

// Whether a table stands right before the text's last paragraph, which starts at `last`. A cursor of
// the text steps over tables: one step back lands at the end of the paragraph before, or nowhere
// when only tables precede.
bool TableBefore(const css::uno::Reference<css::lang::XComponent>& document,
                 const css::uno::Reference<css::text::XText>& text,
                 const css::uno::Reference<css::text::XTextRange>& last) {
    css::uno::Reference<css::text::XTextCursor> span = text->createTextCursorByRange(last);
    if (!span->goLeft(1, false)) return HasTables(document);
    span->gotoEnd(true);
    const css::uno::Reference<css::container::XEnumeration> parts =
        css::uno::Reference<css::container::XEnumerationAccess>(span, css::uno::UNO_QUERY_THROW)->createEnumeration();
    css::uno::Reference<css::uno::XInterface> before, part;
    while (parts->hasMoreElements()) {
        before = part;
        parts->nextElement() >>= part;
    }
    return css::uno::Reference<css::text::XTextTable>(before, css::uno::UNO_QUERY).is();
}

}  // namespace

void HideParagraphAfterLastTable(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::text::XText> text(
        css::uno::Reference<css::text::XTextDocument>(document, css::uno::UNO_QUERY_THROW)->getText());
    css::uno::Reference<css::text::XParagraphCursor> last(text->createTextCursorByRange(text->getEnd()),
                                                          css::uno::UNO_QUERY_THROW);
    // A picture in the line is a character of it: a paragraph that holds one is not empty.
    last->gotoStartOfParagraph(true);
    if (!last->isCollapsed() || !TableBefore(document, text, last->getStart())) return;
    // A floating picture anchored to it would go with it.
    css::uno::Reference<css::container::XContentEnumerationAccess> paragraph(
        css::uno::Reference<css::container::XEnumerationAccess>(last, css::uno::UNO_QUERY_THROW)
            ->createEnumeration()
            ->nextElement(),
        css::uno::UNO_QUERY_THROW);
    if (paragraph->createContentEnumeration(lo::Ou("com.sun.star.text.TextContent"))->hasMoreElements()) return;
    css::uno::Reference<css::beans::XPropertySet>(last, css::uno::UNO_QUERY_THROW)
        ->setPropertyValue(lo::Ou("CharHidden"), css::uno::Any(true));
}

}  // namespace pw::office
