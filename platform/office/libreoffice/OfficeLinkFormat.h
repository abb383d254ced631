// Word's LinkFormat of one linked picture.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

class OfficeSession;

class OfficeLinkFormat final : public word::LinkFormat {
public:
    OfficeLinkFormat(std::shared_ptr<OfficeSession> session, std::shared_ptr<OpenPicture> picture)
        : session_(std::move(session)), picture_(std::move(picture)) {}

    void SetSavePictureWithDocument(bool save) override;
    void BreakLink() override;

private:
    std::shared_ptr<OfficeSession> session_;
    std::shared_ptr<OpenPicture> picture_;
};

}  // namespace pw::office
