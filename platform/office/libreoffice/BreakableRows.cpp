#include "platform/office/libreoffice/BreakableRows.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XTextSection.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

#include <set>
#include <string>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {

using Section = css::uno::Reference<css::text::XTextSection>;
using Table = css::uno::Reference<css::text::XTextTable>;

// Every table of the document, those inside cells among them.
std::vector<Table> TablesOf(const css::uno::Reference<css::lang::XComponent>& document) {
    const css::uno::Reference<css::container::XIndexAccess> tables(
        css::uno::Reference<css::text::XTextTablesSupplier>(document, css::uno::UNO_QUERY_THROW)->getTextTables(),
        css::uno::UNO_QUERY_THROW);
    std::vector<Table> all;
    for (sal_Int32 i = 0; i < tables->getCount(); ++i)
        all.emplace_back(tables->getByIndex(i), css::uno::UNO_QUERY_THROW);
    return all;
}

// A heading row repeats on every page its table goes on to; a table of headings alone has nothing
// to go on with.
void StopRepeatingHeadingsAlone(const Table& table) {
    const css::uno::Reference<css::beans::XPropertySet> properties(table, css::uno::UNO_QUERY_THROW);
    bool repeats = false;
    sal_Int32 headings = 0;
    properties->getPropertyValue(lo::Ou("RepeatHeadline")) >>= repeats;
    properties->getPropertyValue(lo::Ou("HeaderRowCount")) >>= headings;
    if (repeats && headings >= table->getRows()->getCount())
        properties->setPropertyValue(lo::Ou("RepeatHeadline"), css::uno::Any(false));
}

// The sections a table stands in, the innermost first.
std::vector<Section> SectionsAround(const Table& table) {
    Section section;
    css::uno::Reference<css::beans::XPropertySet>(table, css::uno::UNO_QUERY_THROW)
            ->getPropertyValue(lo::Ou("TextSection")) >>= section;
    std::vector<Section> around;
    for (; section.is(); section = section->getParentSection()) around.push_back(section);
    return around;
}

// A section's anchor lies in the text the section stands in: a cell's, for a section inside a table.
bool StandsInCell(const Section& section) {
    const css::uno::Reference<css::text::XTextRange> anchor = section->getAnchor();
    return anchor.is() && css::uno::Reference<css::table::XCell>(anchor->getText(), css::uno::UNO_QUERY).is();
}

std::string NameOf(const Section& section) {
    return lo::Utf8(css::uno::Reference<css::container::XNamed>(section, css::uno::UNO_QUERY_THROW)->getName());
}

// Each section inside a cell that holds a table, once, though several tables may stand in it.
std::vector<Section> SectionsInCellsHoldingTables(const std::vector<Table>& tables) {
    std::set<std::string> seen;
    std::vector<Section> found;
    for (const Table& table : tables)
        for (const Section& section : SectionsAround(table))
            if (seen.insert(NameOf(section)).second && StandsInCell(section)) found.push_back(section);
    return found;
}

}  // namespace

void LetRowsBreak(const css::uno::Reference<css::lang::XComponent>& document) {
    const std::vector<Table> tables = TablesOf(document);
    // Each table and section on its own: one the office will not change keeps its rows as they were.
    for (const Table& table : tables)
        IgnoreErr("let a table of headings alone break", [&] { StopRepeatingHeadingsAlone(table); });
    // Found before any goes: each one that goes changes what the office lists.
    for (const Section& section : SectionsInCellsHoldingTables(tables))
        IgnoreErr("dissolve a section inside a cell", [&] { section->dispose(); });
}

}  // namespace pw::office
