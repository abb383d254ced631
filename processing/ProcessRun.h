// The run state of the processing executable: one set per process, shared by its procedures.
#pragma once

#include <functional>
#include <memory>

#include "platform/office/Word.h"
#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

struct ProcessRun {
    explicit ProcessRun(SharedObjects& so) : so(so) {}
    ProcessRun(const ProcessRun&) = delete;
    ProcessRun& operator=(const ProcessRun&) = delete;

    SharedObjects& so;

    bool gblnForward = false;  // the results go to a new mail
    bool gblnMerge = false;    // job results are merged into one PDF
    bool gblnCancel = false;   // the user pressed Cancel on the progress notice
    // The one new mail that collects the run's attachments; made on first use.
    std::shared_ptr<outlook::MailItem> gMailItem;
    // The run's one Word instance: made on first need, reused while it answers, quit at the end.
    std::shared_ptr<word::Application> objWordApp;

    // Ends the process; the composition root exits, tests record it.
    std::function<void()> endProcess;
};

}  // namespace pw
