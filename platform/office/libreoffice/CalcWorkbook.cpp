#include "platform/office/libreoffice/CalcWorkbook.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/office/SaveFormats.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/CalcWorksheet.h"
#include "platform/office/libreoffice/DocumentExport.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"
#include "platform/office/libreoffice/SnapshotCollection.h"

namespace pw::office {

namespace {
constexpr word::SaveFormat kPdf{excel::xlTypePDF, word::SaveRoute::Filter, "calc_pdf_Export", "", ".pdf"};

using SheetList = std::vector<css::uno::Reference<css::sheet::XSpreadsheet>>;

SheetList SheetsOf(const css::uno::Reference<css::lang::XComponent>& document) {
    css::uno::Reference<css::sheet::XSpreadsheetDocument> workbook(document, css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::container::XIndexAccess> sheets(workbook->getSheets(), css::uno::UNO_QUERY_THROW);
    SheetList result;
    for (sal_Int32 i = 0; i < sheets->getCount(); ++i)
        result.emplace_back(sheets->getByIndex(i), css::uno::UNO_QUERY_THROW);
    return result;
}

Err InvalidArgument(const std::string& what) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument (" + what + ")",
               std::string(kExcelSource));
}
}  // namespace

CalcWorkbook::CalcWorkbook(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> component)
    : session_(std::move(session)), component_(std::move(component)) {}

CalcWorkbook::~CalcWorkbook() {
    if (component_.is()) IgnoreErr("close a workbook left open", [&] { Close(false); });
}

const css::uno::Reference<css::lang::XComponent>& CalcWorkbook::Open() const {
    if (!component_.is()) throw word::Disconnected("the workbook is closed");
    return component_;
}

std::shared_ptr<excel::Sheets> CalcWorkbook::Worksheets() {
    return RaisedAs(kExcelSource, [&] {
        std::vector<std::shared_ptr<excel::Worksheet>> worksheets;
        session_->Call("Worksheets", [&] {
            for (const auto& sheet : SheetsOf(Open()))
                worksheets.push_back(std::make_shared<CalcWorksheet>(session_, component_, sheet));
        });
        return std::make_shared<SnapshotCollection<excel::Sheets, excel::Worksheet>>(std::move(worksheets));
    });
}

void CalcWorkbook::ExportAsFixedFormat(const excel::FixedFormatExport& options) {
    if (options.Type != excel::xlTypePDF) throw InvalidArgument("Type " + std::to_string(options.Type));
    if (options.OpenAfterPublish) throw InvalidArgument("OpenAfterPublish");
    RaisedAs(kExcelSource, [&] {
        if (options.IgnorePrintAreas) {
            // Without print ranges every sheet prints its whole used area.
            session_->Call("ExportAsFixedFormat", [&] {
                for (const auto& sheet : SheetsOf(Open()))
                    css::uno::Reference<css::sheet::XPrintAreas>(sheet, css::uno::UNO_QUERY_THROW)
                        ->setPrintAreas(css::uno::Sequence<css::table::CellRangeAddress>());
            });
        }
        ExportDocument(*session_, Open(), kPdf, options.Filename);
    });
}

void CalcWorkbook::Close(bool SaveChanges) {
    if (SaveChanges) throw InvalidArgument("Close saves no workbooks");
    RaisedAs(kExcelSource, [&] {
        css::uno::Reference<css::lang::XComponent> component = Open();
        component_.clear();
        session_->Call("Close", [&] {
            css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
        });
    });
}

}  // namespace pw::office
