// PowerPoint's Application object over one office process.
#pragma once

#include <memory>

#include "platform/office/PowerPoint.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

// Every call reaches one LazySession. Presentations hands out collections that share it,
// SetVisible and Version start the office on first use, and errors are raised with PowerPoint's
// source.
class ImpressApplication final : public powerpoint::Application {
public:
    explicit ImpressApplication(LibreOfficeOptions options);

    void SetVisible(bool visible) override;
    std::string Version() override;
    std::shared_ptr<powerpoint::Presentations> Presentations() override;
    void Quit() override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
