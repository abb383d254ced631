// Word's Documents collection: opens files in the Application's office.
#pragma once

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/LazySession.h"

namespace pw::office {

class OfficeDocuments final : public word::Documents {
public:
    explicit OfficeDocuments(std::shared_ptr<LazySession> session) : session_(std::move(session)) {}

    std::shared_ptr<word::Document> Open(const std::string& FileName) override;

private:
    std::shared_ptr<LazySession> session_;
};

}  // namespace pw::office
