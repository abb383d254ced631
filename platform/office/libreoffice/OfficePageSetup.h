// Word's PageSetup of a whole document: the page styles the document uses.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/DocumentParts.h"

namespace pw::office {

class OfficeSession;

class OfficePageSetup final : public word::PageSetup {
public:
    OfficePageSetup(std::shared_ptr<OfficeSession> session, std::shared_ptr<DocumentParts> parts)
        : session_(std::move(session)), parts_(std::move(parts)) {}

    void SetPaperSize(int paperSize) override;
    void SetOrientation(int orientation) override;

private:
    std::shared_ptr<OfficeSession> session_;
    std::shared_ptr<DocumentParts> parts_;
};

}  // namespace pw::office
