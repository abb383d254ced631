// The run state of the processing executable: one set per process, shared by its procedures.
#pragma once

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/StepTimes.h"
#include "platform/imaging/PictureLoader.h"
#include "platform/office/Excel.h"
#include "platform/office/PowerPoint.h"
#include "platform/office/Word.h"
#include "platform/outlook/Outlook.h"
#include "processing/AttachmentConverters.h"
#include "shared/SharedObjects.h"
#include "shared/SpawnRecorder.h"

namespace pw {

class NoticeDisplay;
class OutlookAlertForm;
// A merger that attachment conversion started: the item document it extends or goes with, and the
// PDFs it reads, which are its to delete once it is done.
struct AttachmentMerger {
    std::string document;
    int processId = 0;
    std::vector<std::string> sources;
    // Seen to end: it reads nothing any more, and what it left of its PDFs is the run's to remove.
    bool ended = false;
};
class PictureForm;

// A merger may work for as long as it needs (a large growing PDF on a slow disk takes long); one
// that has done nothing at all for this long is taken to hang.
inline constexpr std::chrono::milliseconds kMergerStallLimit = std::chrono::minutes(2);
// How often a wait for a merger looks at what it does.
inline constexpr std::chrono::milliseconds kMergerLookEvery = std::chrono::seconds(1);
// How long a run waits for the items ahead of it in a growing PDF's queue without one coming to its end.
inline constexpr std::chrono::milliseconds kQueueGiveUpAfter = std::chrono::minutes(2);

struct ProcessRun {
    explicit ProcessRun(SharedObjects& so) : so(so) {}
    ProcessRun(const ProcessRun&) = delete;
    ProcessRun& operator=(const ProcessRun&) = delete;

    SharedObjects& so;
    // Where the notice paints itself; nothing shows it when empty. Wired by the composition root.
    // Declared before the notice, which closes its line as it goes.
    std::shared_ptr<NoticeDisplay> noticeDisplay;

    bool gblnForward = false;  // the results go to a new mail
    bool gblnMerge = false;    // job results are merged into one PDF
    bool gblnCancel = false;   // the user pressed Cancel on the progress notice
    // The one new mail that collects the run's attachments; made on first use.
    std::shared_ptr<outlook::MailItem> gMailItem;
    // What was attached to the mail since it was last shown, in order: deleted (when it lies in the
    // temporary folder) only once the mail is shown, so that a mail that cannot be shown costs no file.
    std::vector<std::string> attachedToMail;
    // The run's one Word instance: made on first need, reused while it answers, quit at the end.
    std::shared_ptr<word::Application> objWordApp;
    // The progress notice while a job converts or waits for the merger; released at shutdown.
    std::shared_ptr<OutlookAlertForm> fOutlookAlert;
    // Where attachments go to become PDFs: the office converters unless a test puts others here.
    AttachmentConverters attachmentConverters = OfficeAttachmentConverters();
    // The launcher behind RunApp, as the composition root wired it: tells which programs a step started.
    std::shared_ptr<SpawnRecorder> startedPrograms;
    // The mergers attachment conversion started in this run, in order.
    std::vector<AttachmentMerger> attachmentMergers;
    // How long a merger this run waits for may do nothing before it is stopped, and how often the
    // wait looks at it.
    std::chrono::milliseconds mergerStallLimit = kMergerStallLimit;
    std::chrono::milliseconds mergerLookEvery = kMergerLookEvery;
    // How long the run waits in a growing PDF's queue without an item ahead coming to its end.
    std::chrono::milliseconds queueGiveUpAfter = kQueueGiveUpAfter;
    // Where a line goes that tells the caller of something the run went on after without failing:
    // standard error; tests read it.
    std::ostream* standardError = &std::cerr;
    // Where the steps of each item are noted for a benchmark; nowhere when empty.
    std::shared_ptr<StepTimes> stepTimes;
    // What the run was handed or made in the temporary folder (the items' attachment folders, working
    // copies of attachment folders, PDFs converted for the merger): removed when the run ends,
    // except what a merger of the run still reads.
    std::vector<std::string> runTemporaries;
    // The run's Excel and PowerPoint instances, made on first need and reused while they answer;
    // each conversion may ask for its instance to be quit once it is done.
    std::shared_ptr<excel::Application> objExcelApp;
    std::shared_ptr<powerpoint::Application> objPowerPointApp;
    // The hidden form that measures images: loaded at start, unloaded and released at the end.
    std::shared_ptr<PictureForm> frmPicture;
    // The forms runtime's picture loader (LoadPicture); wired by the composition root.
    std::shared_ptr<imaging::PictureLoader> pictureLoader;

    // Ends the process; the composition root exits, tests record it.
    std::function<void()> endProcess;
    // Lets time pass while the run waits for other processes (the hand-overs ahead of it to a
    // growing PDF); tests make the others finish here.
    std::function<void()> pauseWhileWaiting = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
};

}  // namespace pw
