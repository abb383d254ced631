// Excel's Workbook over one spreadsheet open in the office.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Excel.h"

namespace pw::office {

class OfficeSession;

class CalcWorkbook final : public excel::Workbook {
public:
    CalcWorkbook(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> component);
    // Closes the workbook if Close did not.
    ~CalcWorkbook() override;

    std::shared_ptr<excel::Sheets> Worksheets() override;
    void ExportAsFixedFormat(const excel::FixedFormatExport& options) override;
    void Close(bool SaveChanges) override;

private:
    // The workbook while it is open; raises the disconnection error once it is closed.
    const css::uno::Reference<css::lang::XComponent>& Open() const;

    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> component_;
};

}  // namespace pw::office
