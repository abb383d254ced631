// Word's include-picture field: a linked picture in the line of text.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

class OfficeSession;

class OfficeField final : public word::Field {
public:
    OfficeField(std::shared_ptr<OfficeSession> session, std::shared_ptr<OpenPicture> picture)
        : session_(std::move(session)), picture_(std::move(picture)) {}

    int Type() const override { return word::wdFieldIncludePicture; }
    std::shared_ptr<word::LinkFormat> LinkFormat() override;

private:
    std::shared_ptr<OfficeSession> session_;
    std::shared_ptr<OpenPicture> picture_;
};

}  // namespace pw::office
