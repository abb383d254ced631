// QLXParchwise, the processing executable: wires the Linux platform and runs one request.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Identity.h"
#include "platform/core/Profile.h"
#include "platform/core/StepTimes.h"
#include "platform/files/TempPath.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/imaging/MagickImaging.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/office/LibreOfficeExcel.h"
#include "platform/office/LibreOfficePowerPoint.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"
#include "processing/CommandLine.h"
#include "processing/MainDocumentProcess.h"
#include "processing/ProcessRun.h"
#include "processing/ProcessingResponder.h"
#include "processing/RunOutcome.h"
#include "processing/TerminalNoticeDisplay.h"
#include "shared/SpawnRecorder.h"

namespace {

// The Linux implementations of one run, owned here and handed to the procedures by reference.
struct ProcessingHost {
    ProcessingHost() {
        const std::string temp = pw::files::TemporaryFolderFromEnvironment();
        pw::scripting::RegisterScriptingClasses(activation, launcher, temp);
        pw::xml::RegisterXmlClasses(activation);
        pw::office::LibreOfficeOptions wordOptions;
        wordOptions.stepTimes = stepTimes;
        pw::office::RegisterLibreOfficeWord(activation, wordOptions);
        pw::office::RegisterLibreOfficeExcel(activation, pw::office::LibreOfficeOptions{});
        pw::office::RegisterLibreOfficePowerPoint(activation, pw::office::LibreOfficeOptions{});
        pw::imaging::RegisterMagickImageBox(activation);
        // Outlook is reached only to compose a mail or report an error: its stores load then.
        activation.Register("Outlook.Application", [this]() -> pw::com::ObjectPtr {
            if (!outlook) outlook = pw::outlook::MakeSimOutlook(pw::outlook::SimOutlookOptions{}, forms, activation);
            return outlook->Application();
        });
        so.registry = pw::registry::MakeFileRegistry(pw::ProfileFolder());
        so.programLauncher = launcher;
        so.subErrorHook = pw::subErrorHook;
        so.Terminate = [this] { pw::Terminate(run); };
        run.startedPrograms = launcher;
        run.stepTimes = stepTimes;
        run.pictureLoader = pw::imaging::MakeMagickPictureLoader();
        // The caller (a script, the host waiting for its programs) learns from the exit code whether
        // the run failed, and why from the last line on standard error.
        run.endProcess = [this] { std::exit(pw::RunExitCode(so, std::cerr)); };
        run.noticeDisplay = pw::MakeStderrNoticeDisplay();
    }

    // Declared first: the office it times may outlive every other member.
    std::shared_ptr<pw::StepTimes> stepTimes = pw::StepTimes::FromEnvironment();
    pw::ProcessingResponder responder;
    std::unique_ptr<pw::Clock> clock = pw::MakeSystemClock();
    pw::forms::FormsRuntime forms{responder, *clock, pw::ProcessingIdentity().shortTitle};
    pw::com::Activation activation;
    // Notes the mergers a run starts, so that a job can wait for them.
    std::shared_ptr<pw::SpawnRecorder> launcher = std::make_shared<pw::SpawnRecorder>(pw::launcher::MakeLinuxLauncher());
    std::optional<pw::outlook::SimOutlook> outlook;
    pw::SharedObjects so{pw::ProcessingIdentity(), forms, activation};
    pw::ProcessRun run{so};
};

}  // namespace

int main(int argc, char** argv) {
    ProcessingHost host;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    pw::Main(host.run, pw::ArgumentTextOf(arguments));
    return pw::RunExitCode(host.so, std::cerr);
}
