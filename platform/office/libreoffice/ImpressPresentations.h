// PowerPoint's Presentations collection: opens files as presentations in the Application's office.
#pragma once

#include <memory>

#include "platform/office/PowerPoint.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

class ImpressPresentations final : public powerpoint::Presentations {
public:
    explicit ImpressPresentations(std::shared_ptr<LazySession> session) : session_(std::move(session)) {}

    std::shared_ptr<powerpoint::Presentation> Open(const std::string& FileName, int WithWindow) override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
