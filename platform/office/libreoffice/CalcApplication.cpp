#include "platform/office/libreoffice/CalcApplication.h"

#include "platform/office/libreoffice/CalcWorkbooks.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"

namespace pw::office {

CalcApplication::CalcApplication(LibreOfficeOptions options)
    : session_(std::make_shared<LazySession>(std::move(options))) {}

// The office has no window to show; what remains of the call is the test that it still answers.
void CalcApplication::SetVisible(bool) {
    RaisedAs(kExcelSource, [&] { session_->Get()->Probe(); });
}

std::string CalcApplication::Version() {
    return RaisedAs(kExcelSource, [&] { return session_->Get()->Version(); });
}

std::shared_ptr<excel::Workbooks> CalcApplication::Workbooks() { return std::make_shared<CalcWorkbooks>(session_); }

void CalcApplication::Quit() { session_->Quit(); }

}  // namespace pw::office
