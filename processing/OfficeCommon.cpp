#include "processing/OfficeCommon.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/core/Err.h"
#include "platform/core/ToInt16.h"
#include "platform/files/PathStyle.h"
#include "platform/files/WriteAccess.h"
#include "processing/PathParts.h"
#include "processing/TemporaryFiles.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ProgramLauncher.h"

namespace pw {

namespace {
// A name the file system refuses as too long is cut to this many characters.
constexpr std::size_t kShortNameLength = 8;

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

int MajorVersionOf(const std::string& version, const std::string& source) {
    const auto point = version.find('.');
    if (point == std::string::npos) throw Err(errnum::TypeMismatch, "Type mismatch", source);
    return ToInt16(version.substr(0, point));
}

void OfferPdfWriter(ProcessRun& run, int majorVersion, std::string_view product) {
    SharedObjects& so = run.so;
    if (majorVersion == 12) {
        const auto answer = so.forms.MsgBox(
            "To save to PDF/XPS format, you need to download and install the \r\n"
            "'Microsoft Save as PDF or XPS for 2007 Microsoft Office add-in' to your system!\r\n\r\n"
            "Do you want to download it now from Microsoft website?",
            forms::vbYesNo | forms::vbInformation, so.identity.title);
        if (answer == forms::MsgBoxResult::Yes) RunApp(so, so.identity.pdfAddInDownloadPage, "", "");
    } else {
        so.forms.MsgBox("You need to have Microsoft " + std::string(product) +
                            " 2007/2010 installed to support PDF/XPS format!",
                        forms::vbOKCancel | forms::vbInformation, so.identity.title);
    }
}

std::string ShortenedDestination(const std::string& destination) {
    const std::string name = FirstCharacters(GetFileNameFromPath(destination), kShortNameLength);
    if (name.empty()) return {};
    return files::PathJoin(StripTrailingSlash(GetFolderPart(destination)), name);
}

std::optional<Err> UnwritableDestination(const std::string& output, const std::string& source) {
    const std::string folder = StripTrailingSlash(GetFolderPart(output));
    if (folder.empty()) return std::nullopt;
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Err(errnum::PathNotFound, "Cannot save " + output + ": the folder " + folder + " does not exist.", source);
    if (const auto why = files::WhyNotWritable(folder, true))
        return Err(errnum::PermissionDenied, "Cannot save " + output + ": the folder " + folder + " " + *why + ".", source);
    if (::stat(output.c_str(), &status) == 0) {
        if (const auto why = files::WhyNotWritable(output, false))
            return Err(errnum::PermissionDenied, "Cannot save " + output + ": the file there " + *why + ".", source);
    }
    return std::nullopt;
}

void DeleteUnconvertedSource(ProcessRun& run, const std::string& source) noexcept {
    IgnoreErr("delete the source", [&] {
        if (!LiesInTemporaryFolder(run.so, source)) return;
        if (!run.so.objFSO) throw ObjectNotSet("objFSO");
        run.so.objFSO->DeleteFile(source, false);
    });
}

}  // namespace pw
