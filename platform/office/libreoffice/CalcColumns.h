// Excel's Columns of a worksheet, for AutoFit.
#pragma once

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Excel.h"

namespace pw::office {

class OfficeSession;

class CalcColumns final : public excel::Range {
public:
    CalcColumns(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::sheet::XSpreadsheet> sheet)
        : session_(std::move(session)), sheet_(std::move(sheet)) {}

    void AutoFit() override;

private:
    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::sheet::XSpreadsheet> sheet_;
};

}  // namespace pw::office
