#include "platform/office/libreoffice/CalcWorkbooks.h"

#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/CalcWorkbook.h"
#include "platform/office/libreoffice/HiddenLoad.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

std::shared_ptr<excel::Workbook> CalcWorkbooks::Open(const std::string& FileName) {
    return RaisedAs(kExcelSource, [&]() -> std::shared_ptr<excel::Workbook> {
        std::shared_ptr<OfficeSession> session = session_->Get();
        // Text files (csv, prn) open as sheets too, as Excel opens them.
        css::uno::Reference<css::lang::XComponent> component = LoadHidden(
            *session, FileName, "Workbooks.Open",
            {lo::Property("DocumentService", css::uno::Any(lo::Ou("com.sun.star.sheet.SpreadsheetDocument")))});
        if (!css::uno::Reference<css::sheet::XSpreadsheetDocument>(component, css::uno::UNO_QUERY).is()) {
            CloseUnwanted(*session, component, "Workbooks.Open");
            throw word::CommandFailed(FileName + " is not a workbook");
        }
        return std::make_shared<CalcWorkbook>(session, component);
    });
}

}  // namespace pw::office
