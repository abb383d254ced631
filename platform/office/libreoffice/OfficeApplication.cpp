#include "platform/office/libreoffice/OfficeApplication.h"

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/OfficeDocuments.h"
#include "platform/office/libreoffice/OfficeSession.h"

namespace pw::office {

OfficeApplication::OfficeApplication(LibreOfficeOptions options)
    : session_(std::make_shared<LazySession>(std::move(options))) {}

// The office has no window to show; what remains of the call is the test that it still answers.
void OfficeApplication::SetVisible(bool) { session_->Get()->Probe(); }

std::string OfficeApplication::Version() { return session_->Get()->Version(); }

std::shared_ptr<word::Documents> OfficeApplication::Documents() { return std::make_shared<OfficeDocuments>(session_); }

void OfficeApplication::Quit(int SaveChanges) {
    if (SaveChanges != word::wdDoNotSaveChanges) throw word::CommandFailed("Quit saves no documents");
    session_->Quit();
}

}  // namespace pw::office
