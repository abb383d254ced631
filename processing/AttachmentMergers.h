// The mergers this run starts: started, asked after, waited for, and how they ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/launcher/Launcher.h"
#include "processing/ProcessRun.h"

namespace pw {

// Starts SheafBinder from the executable's own folder with the argument text and notes each merger
// process that started for the document, with the PDFs it reads (`sources`). A merger that could not
// start was already reported to the user by RunApp and is not noted. Raises when the run has no
// launcher to learn the process from.
void StartAttachmentMerger(ProcessRun& run, const std::string& document, const std::vector<std::string>& sources,
                           const std::string& arguments);

// Whether a merger of this run reads the file: one that has not been seen to end.
bool ReadByAttachmentMerger(const ProcessRun& run, const std::string& path);

// Whether a merger was started for this item document: it then merges or extends the document's
// attachment PDFs, and forwards the result itself when the run forwards, so the run's own mail
// leaves that document out.
bool AttachmentMergerStarted(const ProcessRun& run, const std::string& document);

// Blocks until every merger attachment conversion started in this run has ended. A job calls it
// before it starts its own merger over the item documents, which those mergers may still extend.
// Each is waited for as long as it works (WaitWhileItWorks); raises an error naming the mergers and
// their documents when some were stopped doing nothing, or failed or died (what those left beside
// their targets is removed first). The PDFs of a merger that ended are no longer read.
void WaitForAttachmentMergers(ProcessRun& run);

// An item's document a job hands to its merger, and the item's subject where the job gives it.
struct MergedItem {
    std::string document;
    std::optional<std::string> subject;
};

// Waits, as long as it works, for the merger a job started over its items' documents (`items`, in
// the order of its list) into `target`. Raises an error naming the target and each item, by its
// subject (else by its document), when the merger was stopped doing nothing, or failed or died: what
// it left beside the target, and the documents it left unmerged in the temporary folder, are removed
// first, as a merge that was not written is not tried again.
void WaitForJobMerger(ProcessRun& run, int processId, const std::string& target, const std::vector<MergedItem>& items);

// Why a merger's end means its merge was not written ("was killed by signal 9 (Killed)", "ended with
// exit code 2"); nothing when it was written, with or without skipped entries.
std::optional<std::string> MergerFailure(const launcher::ProgramEnd& end);

}  // namespace pw
