#include "processing/ReadOnlyReplacement.h"

#include <filesystem>

#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/files/WriteAccess.h"
#include "platform/office/MoveIntoPlace.h"
#include "processing/PathParts.h"
#include "processing/TemporaryFiles.h"
#include "processing/WordConversion.h"
#include "shared/ErrorReporter.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

// Word does not save over such a file; a file renamed into its place replaces it.
bool WriteProtectedInWritableFolder(const std::string& output) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(output, ec)) return false;
    const std::string folder = StripTrailingSlash(GetFolderPart(output));
    return !folder.empty() && !files::WhyNotWritable(folder, true) && files::WhyNotWritable(output, false);
}

}  // namespace

std::string ConvertReplacingReadOnly(ProcessRun& run, const std::string& source, std::string& destination,
                                     std::int32_t format) {
    const std::string output = destination + WordFormatExtension(format);
    if (!WriteProtectedInWritableFolder(output))
        return ConvertRTF2WordDocuments(run, source, destination, format, false);
    Procedure proc("MSOffice.ConvertReplacingReadOnly");
    try {
        proc.at(10);
        // Named as the document, as the office would write it in its place.
        std::string staged = files::PathJoin(MakeRunFolder(run, "_Replacement"), GetFileNameFromPath(destination));
        proc.at(20);
        const std::string written = ConvertRTF2WordDocuments(run, source, staged, format, false);
        if (written.empty()) return {};
        proc.at(30);
        word::MoveIntoPlace(written, output);
        return output;
    } catch (...) {
        ReportError(run.so, CaughtErr(), proc);
        // A page the conversion never got to goes all the same, as after any conversion.
        subDeleteConvertedSource(run, source);
        return {};
    }
}

}  // namespace pw
