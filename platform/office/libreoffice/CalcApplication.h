// Excel's Application object over one office process.
#pragma once

#include <memory>

#include "platform/office/Excel.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

class CalcApplication final : public excel::Application {
public:
    explicit CalcApplication(LibreOfficeOptions options);

    void SetVisible(bool visible) override;
    std::string Version() override;
    std::shared_ptr<excel::Workbooks> Workbooks() override;
    void Quit() override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
