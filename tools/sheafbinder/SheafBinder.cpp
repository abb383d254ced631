#include "tools/sheafbinder/SheafBinder.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Err.h"
#include "platform/launcher/ArgumentText.h"
#include "tools/sheafbinder/Forwarder.h"
#include "tools/sheafbinder/MergeRequest.h"
#include "tools/sheafbinder/PdfMerge.h"
#include "tools/sheafbinder/TemporaryFiles.h"

namespace pw::sheafbinder {

namespace {
constexpr const char* kPrefix = "SheafBinder: ";

// The PDFs the executable converted into the temporary folder for this merge: done with once the
// merge is over, whether or not it was written (the executable reports what was not added, and tries
// nothing again). The item's own PDF, and the file that now holds the result, stay.
void DeleteMergedTemporaries(const MergeRequest& request, const std::filesystem::path& kept,
                             const std::string& temporaryFolder) {
    std::vector<std::filesystem::path> merged;
    for (const auto& source : request.sources)
        if (source != kept && source != request.target && source != request.itemPdf) merged.push_back(source);
    DeleteTemporaries(merged, temporaryFolder);
}

// The mail carries the item's own PDF first when the attachment form names one, then the result.
std::vector<std::filesystem::path> MailAttachments(const MergeRequest& request, const std::filesystem::path& written) {
    std::vector<std::filesystem::path> files;
    if (!request.itemPdf.empty()) files.push_back(request.itemPdf);
    files.push_back(written);
    return files;
}
}  // namespace

int Run(const std::vector<std::string>& arguments, Forwarder* forwarder, std::ostream& err,
        const std::string& temporaryFolder, files::DiskWrites& disk) noexcept {
    std::optional<MergeRequest> asked;
    try {
        asked = ParseMergeRequest(launcher::JoinArguments(arguments));
        const MergeRequest& request = *asked;
        int exitCode = kExitSuccess;
        MergeContext context;
        context.privateFolder = temporaryFolder;
        context.holdsQueueTurn = [&] { return ParentHoldsQueueTurn(temporaryFolder, request.target); };
        context.disk = disk;
        const std::filesystem::path written = MergePdfs(
            request,
            [&](const std::string& warning) {
                err << kPrefix << warning << '\n';
                exitCode = kExitWarnings;
            },
            context);
        DeleteMergedTemporaries(request, written, temporaryFolder);
        if (!request.forward) return exitCode;
        if (!forwarder) {
            err << kPrefix << "forwarding is not available; no mail was composed for " << written.string() << '\n';
            return kExitWarnings;
        }
        const std::vector<std::filesystem::path> attachments = MailAttachments(request, written);
        try {
            forwarder->Forward(attachments);
        } catch (...) {
            err << kPrefix << "cannot forward " << written.string() << ": " << CaughtErr().description() << '\n';
            return kExitWarnings;
        }
        // The mail holds the bytes now.
        DeleteTemporaries(attachments, temporaryFolder);
        return exitCode;
    } catch (...) {
        err << kPrefix << CaughtErr().description() << '\n';
        if (asked) DeleteMergedTemporaries(*asked, asked->target, temporaryFolder);
        return kExitError;
    }
}

}  // namespace pw::sheafbinder
