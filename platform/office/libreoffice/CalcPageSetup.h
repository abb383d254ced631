// Excel's PageSetup of one worksheet: the page style the sheet prints with.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Excel.h"

namespace pw::office {

class OfficeSession;

class CalcPageSetup final : public excel::PageSetup {
public:
    CalcPageSetup(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> document,
                  css::uno::Reference<css::sheet::XSpreadsheet> sheet)
        : session_(std::move(session)), document_(std::move(document)), sheet_(std::move(sheet)) {}

    void SetPaperSize(int paperSize) override;
    void SetOrientation(int orientation) override;

private:
    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> document_;
    css::uno::Reference<css::sheet::XSpreadsheet> sheet_;
};

}  // namespace pw::office
