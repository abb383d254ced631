// Word's Shape: a picture floating beside the text.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

class OfficeSession;

class OfficeShape final : public word::Shape {
public:
    OfficeShape(std::shared_ptr<OfficeSession> session, std::shared_ptr<OpenPicture> picture)
        : session_(std::move(session)), picture_(std::move(picture)) {}

    std::shared_ptr<word::LinkFormat> LinkFormat() override;

private:
    std::shared_ptr<OfficeSession> session_;
    std::shared_ptr<OpenPicture> picture_;
};

}  // namespace pw::office
