#include "processing/AttachmentMergers.h"

#include <string.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/files/ReplaceLock.h"
#include "processing/MergerWatch.h"
#include "processing/RunOutcome.h"
#include "processing/TemporaryFiles.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ProgramLauncher.h"

namespace pw {

namespace {
constexpr const char* kMerger = "SheafBinder";
// The merger's exit code for a merge written with entries skipped or repaired.
constexpr int kMergerWarnings = 3;

// A merger that died left its hidden file beside its target and its lock in the temporary folder.
void RemoveDeadMergersLeftovers(ProcessRun& run) noexcept {
    if (const auto folder = IgnoreErr("the temporary folder", [&] { return StripTrailingSlash(TemporaryPath(run.so)); }))
        files::ReplaceLock::RemoveAbandoned(*folder);
}

// An item as a report names it: by its subject, which the user knows it by; a job that gives none
// (one written by hand) by its document.
std::string InWords(const MergedItem& item) {
    if (!item.subject) return item.document;
    return item.subject->empty() ? "an item without subject" : "\"" + *item.subject + "\"";
}
}  // namespace

std::optional<std::string> MergerFailure(const launcher::ProgramEnd& end) {
    if (end.signal != 0) return "was killed by signal " + std::to_string(end.signal) + " (" + ::strsignal(end.signal) + ")";
    if (end.exitCode == 0 || end.exitCode == kMergerWarnings) return std::nullopt;
    return "ended with exit code " + std::to_string(end.exitCode);
}

void StartAttachmentMerger(ProcessRun& run, const std::string& document, const std::vector<std::string>& sources,
                           const std::string& arguments) {
    if (!run.startedPrograms) throw ObjectNotSet("startedPrograms");
    const std::vector<int> started = run.startedPrograms->StartedDuring([&] { RunApp(run.so, kMerger, arguments, ""); });
    for (const int pid : started) run.attachmentMergers.push_back({document, pid, sources});
}

bool ReadByAttachmentMerger(const ProcessRun& run, const std::string& path) {
    // Compared as paths: a folder given with its trailing separator names its files with two.
    const std::filesystem::path wanted = std::filesystem::path(path).lexically_normal();
    return std::any_of(run.attachmentMergers.begin(), run.attachmentMergers.end(), [&](const AttachmentMerger& merger) {
        return !merger.ended &&
               std::any_of(merger.sources.begin(), merger.sources.end(), [&](const std::string& source) {
                   return std::filesystem::path(source).lexically_normal() == wanted;
               });
    });
}

bool AttachmentMergerStarted(const ProcessRun& run, const std::string& document) {
    return std::any_of(run.attachmentMergers.begin(), run.attachmentMergers.end(),
                       [&](const AttachmentMerger& merger) { return merger.document == document; });
}

void WaitForAttachmentMergers(ProcessRun& run) {
    if (run.attachmentMergers.empty()) return;
    std::string stalled, failed;
    for (AttachmentMerger& merger : run.attachmentMergers) {
        const std::string which = merger.document + " (process " + std::to_string(merger.processId);
        const auto end = WaitWhileItWorks(run, merger.processId);
        // Ended or stopped for making no progress: either way it reads its PDFs no more.
        merger.ended = true;
        if (!end) stalled += (stalled.empty() ? "" : ", ") + which + ")";
        else if (const auto failure = MergerFailure(*end))
            failed += (failed.empty() ? "" : ", ") + which + " " + *failure + ")";
    }
    if (stalled.empty() && failed.empty()) return;
    RemoveDeadMergersLeftovers(run);
    std::string description;
    if (!stalled.empty())
        description = std::string(kMerger) + " made no progress for " + DurationText(run.mergerStallLimit) +
                      " adding the attachments to " + stalled + " and was stopped; ";
    if (!failed.empty())
        description += std::string(kMerger) + " failed adding the attachments to " + failed + "; ";
    throw Err(errnum::Unknown, description + "the documents were not merged.", kMerger);
}

void WaitForJobMerger(ProcessRun& run, int processId, const std::string& target, const std::vector<MergedItem>& items) {
    const auto end = WaitWhileItWorks(run, processId);
    const auto failure = end ? MergerFailure(*end) : std::optional<std::string>("made no progress for " + DurationText(run.mergerStallLimit));
    // A merger that wrote the target removed the documents itself.
    if (!failure) return;
    // Not tried again: the documents it left unmerged are of use to no one.
    for (const MergedItem& item : items) DeleteFromTemporaryFolder(run.so, item.document);
    RemoveDeadMergersLeftovers(run);
    std::string names;
    for (const MergedItem& item : items) names += (names.empty() ? "" : ", ") + InWords(item);
    throw Err(errnum::Unknown,
              std::string(kMerger) + " " + *failure + " merging into " + target + " (process " +
                  std::to_string(processId) + ")" + (end ? "" : " and was stopped") +
                  "; these were not added to it: " + names + ".",
              kMerger);
}

}  // namespace pw
