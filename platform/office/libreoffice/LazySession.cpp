/*
 * Starts the office on the first Get and keeps the first start failure and the quit flag, which
 * decide every later Get.
 */
#include "platform/office/libreoffice/LazySession.h"

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/OfficeSession.h"

namespace pw::office {

std::shared_ptr<OfficeSession> LazySession::Get() {
    if (quit_) throw word::Disconnected("the application has quit");
    // A stored failure is raised again without another start attempt.
    if (startFailure_) throw *startFailure_;
    if (!session_) {
        try {
            session_ = std::make_shared<OfficeSession>(options_);
        } catch (const Err& e) {
            // Only an Err is stored; any other exception propagates, and the next Get tries to
            // start again.
            startFailure_ = e;
            throw;
        }
    }
    return session_;
}

void LazySession::Quit() {
    // Set even when no office was started, so every later Get raises disconnection.
    quit_ = true;
    if (session_) session_->Quit();
}

}  // namespace pw::office
