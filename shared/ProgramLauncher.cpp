#include "shared/ProgramLauncher.h"

#include <cctype>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"
#include "shared/ScriptingDic.h"
#include "shared/SpawnRecorder.h"

namespace pw {

namespace {

launcher::Launcher& ProgramLauncher(SharedObjects& so) {
    if (!so.programLauncher) throw ObjectNotSet("programLauncher");
    return *so.programLauncher;
}

// Web addresses (secure ones too) and mailto addresses are opened, not started.
bool IsAddress(const std::string& target) {
    std::string prefix = target.substr(0, 4);
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return prefix == "HTTP" || prefix == "MAIL";
}

void ShowRunFailure(SharedObjects& so, const std::string& path, const std::string& description) {
    so.forms.MsgBox("Exception occured when running the file " + path + "\r\n" + description, forms::vbCritical,
                    so.identity.title);
}

}  // namespace

bool RunApp(SharedObjects& so, const std::string& target, const std::string& parameters, const std::string& folder) {
    return RunReported(so, "FileModule.RunApp", false, [&](Procedure& proc) {
        proc.at(10);
        const auto ws = Scripting::GetWS(so);
        proc.at(20);
        if (IsAddress(target)) {
            return IgnoreErr("open the address", [&] {
                if (ws) ws->Run(target);
                else ShellOpenFile(so, target);
            });
        }
        // The file-system object is made before the first existence test needs it.
        proc.at(30);
        FileModule::Initialize(so);
        if (!so.objFSO) throw ObjectNotSet("objFSO");
        auto& fso = *so.objFSO;
        const std::string program = target + std::string(launcher::kProgramSuffix);
        std::string path = files::PathJoin(StripTrailingSlash(so.ownFolder), program);
        if (!folder.empty()) {
            proc.at(40);
            const std::string inFolder = files::PathJoin(StripTrailingSlash(folder), program);
            if (fso.FileExists(inFolder)) path = inFolder;
        }
        proc.at(50);
        if (!fso.FileExists(path)) {
            ShowRunFailure(so, path, "");
            return false;
        }
        proc.at(60);
        try {
            if (ws) {
                ws->Run("\"" + path + "\" " + parameters, scripting::vbNormalFocus);
            } else {
                // The shell's open action cannot start a program with parameters: start it directly.
                ProgramLauncher(so).Spawn(path, launcher::SplitArguments(parameters));
            }
        } catch (...) {
            ShowRunFailure(so, path, CaughtErr().description());
            return false;
        }
        return true;
    });
}

std::vector<int> StartedDuring(SharedObjects& so, const std::function<void()>& step) {
    if (so.startedPrograms) return so.startedPrograms->StartedDuring(step);
    step();
    return {};
}

void ShellOpenFile(SharedObjects& so, const std::string& target) {
    IgnoreErr("ShellExecute", [&] { ProgramLauncher(so).ShellExecute(target); });
}

void ShellOpenDocument(SharedObjects& so, const std::string& path) { ShellOpenFile(so, path); }

void RegisterScriptingRuntime() {
    // The script runtime's classes are part of this program, registered with activation at start:
    // there is no component to re-register, so this, and every re-registration that calls it, does nothing.
}

}  // namespace pw
