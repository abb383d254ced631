#include "tools/sheafbinder/SheafBinder.h"

#include <filesystem>

#include "platform/core/Err.h"
#include "platform/launcher/ArgumentText.h"
#include "tools/sheafbinder/Forwarder.h"
#include "tools/sheafbinder/MergeRequest.h"
#include "tools/sheafbinder/PdfMerge.h"

namespace pw::sheafbinder {

namespace {
constexpr const char* kPrefix = "SheafBinder: ";

// The mail carries the item's own PDF first when the attachment form names one, then the result.
std::vector<std::filesystem::path> MailAttachments(const MergeRequest& request, const std::filesystem::path& written) {
    std::vector<std::filesystem::path> files;
    if (!request.itemPdf.empty()) files.push_back(request.itemPdf);
    files.push_back(written);
    return files;
}
}  // namespace

int Run(const std::vector<std::string>& arguments, Forwarder* forwarder, std::ostream& err) noexcept {
    try {
        const MergeRequest request = ParseMergeRequest(launcher::JoinArguments(arguments));
        int exitCode = kExitSuccess;
        const std::filesystem::path written = MergePdfs(request, [&](const std::string& warning) {
            err << kPrefix << warning << '\n';
            exitCode = kExitWarnings;
        });
        if (!request.forward) return exitCode;
        if (!forwarder) {
            err << kPrefix << "forwarding is not available; no mail was composed for " << written.string() << '\n';
            return kExitWarnings;
        }
        try {
            forwarder->Forward(MailAttachments(request, written));
        } catch (...) {
            err << kPrefix << "cannot forward " << written.string() << ": " << CaughtErr().description() << '\n';
            return kExitWarnings;
        }
        return exitCode;
    } catch (...) {
        err << kPrefix << CaughtErr().description() << '\n';
        return kExitError;
    }
}

}  // namespace pw::sheafbinder
