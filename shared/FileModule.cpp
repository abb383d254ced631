#include "shared/FileModule.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/files/TempPath.h"
#include "shared/ErrorReporter.h"
#include "shared/FileNames.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

constexpr const char* kFsoProgId = "Scripting.FileSystemObject";

std::shared_ptr<files::FileSystemObject> AsFso(const com::ObjectPtr& object) {
    return std::dynamic_pointer_cast<files::FileSystemObject>(object);
}

// A temporary name's ".tmp" ending becomes ".ndf"; the folder it goes into is left alone.
std::string NdfName(std::string name) {
    if (name.ends_with(".tmp")) name.replace(name.size() - 4, 4, ".ndf");
    return name;
}

// A hidden name beside the target, in the same folder so that it can be renamed over the target.
std::string SiblingOf(const std::string& target, const std::string& tempName) {
    const auto slash = target.rfind(files::kPathSeparator);
    const std::string name = "." + tempName;
    return slash == std::string::npos ? name : target.substr(0, slash + 1) + name;
}

}  // namespace

void FileModule::Initialize(SharedObjects& so) {
    Procedure proc("FileModule.Initialize");
    std::optional<Err> lastError;
    for (;;) {
        proc.at(10);
        if (so.objFSO) return;
        // Errors are ignored from here: each failed attempt leaves the object empty.
        // Direct creation and creation by ProgID meet in the same class table here; the second
        // also tries Outlook when it runs.
        proc.at(20);
        try {
            so.objFSO = AsFso(so.activation.CreateObject(kFsoProgId));
            if (!so.objFSO) lastError = Err(errnum::TypeMismatch, "Type mismatch", kFsoProgId);
        } catch (...) {
            lastError = CaughtErr();
        }
        proc.at(30);
        if (!so.objFSO) so.objFSO = AsFso(CreateObjectWithOutlook(so, kFsoProgId, false));
        if (so.objFSO) return;
        proc.at(40);
        if (so.fsoReregistered) break;
        so.fsoReregistered = true;
        RegisterScriptingRuntime();
    }
    proc.at(50);
    ReportError(so, lastError.value_or(Err(0, "")), proc);
}

std::int32_t RandomNumber(SharedObjects& so, std::int32_t lower, std::int32_t upper) {
    return RandomNumber(RandomSource(so), lower, upper);
}

std::int32_t RandomNumber(Random& random, std::int32_t lower, std::int32_t upper) {
    const double f = random.Rnd();
    const double span = static_cast<double>(upper) - static_cast<double>(lower);
    return static_cast<std::int32_t>(std::floor(f * span + static_cast<double>(lower)));
}

std::string TemporaryPath(SharedObjects& so) {
    FileModule::Initialize(so);
    if (auto folder = IgnoreErr("temporary special folder",
                                [&] { return Fso(so).GetSpecialFolder(files::TemporaryFolder); }))
        return *folder;
    return files::GetTempPathA();
}

std::string SaveFile(SharedObjects& so, const std::string& path, const std::string& text) {
    Procedure proc("FileModule.SaveFile");
    std::string sibling;
    try {
        proc.at(10);
        FileModule::Initialize(so);
        auto& fso = Fso(so);
        std::string target = path;
        proc.at(20);
        if (target.empty()) {
            if (so.saveFileFolder.empty()) so.saveFileFolder = StripTrailingSlash(TemporaryPath(so));
            target = files::PathJoin(so.saveFileFolder, NdfName(fso.GetTempName()));
        }
        // The text goes into a new file beside the target first, and that file then takes the
        // target's place: a write that fails leaves the old file as it was.
        proc.at(30);
        sibling = SiblingOf(target, fso.GetTempName());
        auto stream = fso.CreateTextFile(sibling, false);
        proc.at(40);
        stream->Write(text);
        stream->Close();
        proc.at(50);
        fso.ReplaceFile(target, sibling);
        return target;
    } catch (...) {
        const Err error = CaughtErr();
        if (!sibling.empty()) {
            IgnoreErr("remove the unfinished copy", [&] {
                if (Fso(so).FileExists(sibling)) Fso(so).DeleteFile(sibling, true);
            });
        }
        ReportError(so, error, proc);
        return {};
    }
}

std::string ReadFile(SharedObjects& so, const std::string& path) {
    constexpr std::string_view kLabel = "FileModule.ReadFile";
    const bool exists = RunReported(so, kLabel, false, [&](Procedure& proc) {
        proc.at(10);
        FileModule::Initialize(so);
        proc.at(20);
        return Fso(so).FileExists(path);
    });
    if (!exists) return {};
    // A file that cannot be opened reads as empty, without a report.
    auto stream = IgnoreErr("open for reading", [&] { return Fso(so).OpenTextFile(path); }).value_or(nullptr);
    if (!stream) return {};
    return RunReported(so, kLabel, {}, [&](Procedure& proc) {
        proc.at(40);
        std::string text = stream->AtEndOfStream() ? std::string() : stream->ReadAll();
        proc.at(50);
        stream->Close();
        return text;
    });
}

}  // namespace pw
