// Excel's Workbooks collection: opens files as spreadsheets in the Application's office.
#pragma once

#include <memory>

#include "platform/office/Excel.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

class CalcWorkbooks final : public excel::Workbooks {
public:
    explicit CalcWorkbooks(std::shared_ptr<LazySession> session) : session_(std::move(session)) {}

    std::shared_ptr<excel::Workbook> Open(const std::string& FileName) override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
