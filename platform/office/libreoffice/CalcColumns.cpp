#include "platform/office/libreoffice/CalcColumns.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>

#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

// Only the columns that hold something: the thousands of empty ones keep their width.
void CalcColumns::AutoFit() {
    RaisedAs(kExcelSource, [&] {
        session_->Call("Columns.AutoFit", [&] {
            css::uno::Reference<css::sheet::XSheetCellCursor> cursor = sheet_->createCursor();
            css::uno::Reference<css::sheet::XUsedAreaCursor> used(cursor, css::uno::UNO_QUERY_THROW);
            used->gotoStartOfUsedArea(false);
            used->gotoEndOfUsedArea(true);
            css::uno::Reference<css::table::XColumnRowRange> range(cursor, css::uno::UNO_QUERY_THROW);
            css::uno::Reference<css::beans::XPropertySet> columns(range->getColumns(), css::uno::UNO_QUERY_THROW);
            columns->setPropertyValue(lo::Ou("OptimalWidth"), css::uno::Any(true));
        });
    });
}

}  // namespace pw::office
