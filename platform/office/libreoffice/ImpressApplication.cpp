#include "platform/office/libreoffice/ImpressApplication.h"

#include "platform/office/libreoffice/ImpressPresentations.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"

namespace pw::office {

ImpressApplication::ImpressApplication(LibreOfficeOptions options)
    : session_(std::make_shared<LazySession>(std::move(options))) {}

// The office has no window to show; what remains of the call is the test that it still answers.
void ImpressApplication::SetVisible(bool) {
    RaisedAs(kPowerPointSource, [&] { session_->Get()->Probe(); });
}

std::string ImpressApplication::Version() {
    return RaisedAs(kPowerPointSource, [&] { return session_->Get()->Version(); });
}

std::shared_ptr<powerpoint::Presentations> ImpressApplication::Presentations() {
    return std::make_shared<ImpressPresentations>(session_);
}

void ImpressApplication::Quit() { session_->Quit(); }

}  // namespace pw::office
