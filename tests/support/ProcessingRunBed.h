// The processing executable's run for a unit test, wired as its composition root wires it, with a
// scripted user and Word, a hand-moved clock, fresh folders and a simulated Outlook started on demand.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/scripting/ScriptingClasses.h"
#include "processing/MainDocumentProcess.h"
#include "processing/NoticeDisplay.h"
#include "processing/ProcessRun.h"
#include "shared/SpawnRecorder.h"
#include "shared/FileModule.h"
#include "shared/Settings.h"
#include "tests/support/EmlFile.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedWord.h"
#include "tests/support/SharedBed.h"

namespace pw::test {

// Keeps every state the notice drew and how often it was closed.
class RecordingNoticeDisplay final : public NoticeDisplay {
public:
    void Draw(const NoticeState& state) override { drawn.push_back(state); }
    void Close() override { ++closes; }

    std::vector<NoticeState> drawn;
    int closes = 0;
};

// The shared test bed under the executable's identity: its temporary folder is `temp`, and `out` is a
// folder outside it. Word is `word`; the registry lies in `profile`; "Outlook.Application" starts the
// simulated Outlook over `profile` (holding the fixture stores), counted in `outlookStarts`. The
// executable's own folder `own` holds the merger, which `launcher` records instead of starting, behind
// the spawn recorder `recorder` as in the executable. The shutdown is the executable's own; ending the
// process is counted in `processEnds`. No settings are made: Main makes them, and tests of the
// procedures it calls use MakeDefaultSettings().
struct ProcessingRunBed : SharedBed {
    explicit ProcessingRunBed(forms::ScreenSize screen = {}) : SharedBed(ProcessingIdentity(), screen) {
        word.RegisterWith(activation);
        std::filesystem::copy(std::filesystem::path(PW_TEST_DATA) / "outlook" / "Stores", profile.path() / "Stores",
                              std::filesystem::copy_options::recursive);
        activation.Register("Outlook.Application", [this]() -> com::ObjectPtr {
            ++outlookStarts;
            if (!outlook) {
                outlook::SimOutlookOptions options;
                options.profile = profile.path();
                outlook = outlook::MakeSimOutlook(options, forms, activation);
            }
            return outlook->Application();
        });
        so.registry = registry::MakeFileRegistry(profile.path());
        so.subErrorHook = subErrorHook;
        so.Terminate = [this] { pw::Terminate(run); };
        Touch(own.file("SheafBinder"));
        run.endProcess = [this] { ++processEnds; };
        run.noticeDisplay = display;
        UseLauncher(recorder);
    }

    // RunApp reaches the launcher through the shell object: the recorder goes in front there too.
    void UseLauncher(std::shared_ptr<SpawnRecorder> programs) {
        scripting::RegisterScriptingClasses(activation, programs, temp.path().string());
        activation.Register("Scripting.FileSystemObject", [this] { return fso; });
        so.programLauncher = programs;
        run.startedPrograms = std::move(programs);
    }
    // Programs start for real from here on.
    void UseRealLauncher() { UseLauncher(std::make_shared<SpawnRecorder>(launcher::MakeLinuxLauncher())); }

    // The file-system object made and the settings at their defaults (all 0, not read), as the
    // procedures find them once Main has started.
    void MakeDefaultSettings() {
        FileModule::Initialize(so);
        so.objSettings = std::make_unique<cSettings>(so);
    }

    // Puts a Word of the test's own under every ProgID the run tries, in place of `word`.
    void UseWord(const com::Activation::Factory& factory) {
        for (const auto& progId : ScriptedWord::ProgIds()) activation.Register(progId, factory);
    }

    // The item HTML Outlook leaves in the temporary folder: the page and its picture folder.
    std::string PlaceMail(const std::filesystem::path& folder, const std::string& base) const {
        const auto html = folder / (base + ".htm");
        std::filesystem::create_directories(folder / (base + "_files"));
        WriteAll(folder / (base + "_files") / "image001.png", "png");
        WriteAll(html, "<html><body><img src=\"" + base + "_files/image001.png\"></body></html>");
        return html.string();
    }

    static bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

    // The mails Outlook showed, read back from their .eml files.
    std::vector<EmlFile> DisplayedMails() const {
        std::vector<EmlFile> mails;
        if (outlook) {
            for (const auto& file : outlook->Displayed()) mails.push_back(ReadEmlFile(file));
        }
        return mails;
    }

    // The merger starts the launcher saw.
    std::vector<FakeLauncher::Call> MergerStarts() const {
        std::vector<FakeLauncher::Call> starts;
        for (const auto& call : launcher->calls_) {
            if (call.kind == "Spawn" && std::filesystem::path(call.program).filename() == "SheafBinder")
                starts.push_back(call);
        }
        return starts;
    }

    ScopedTempDir profile;
    ScopedTempDir out;
    ScriptedWord word;
    std::optional<outlook::SimOutlook> outlook;
    std::shared_ptr<RecordingNoticeDisplay> display = std::make_shared<RecordingNoticeDisplay>();
    ProcessRun run{so};
    std::shared_ptr<SpawnRecorder> recorder = std::make_shared<SpawnRecorder>(launcher);

    int outlookStarts = 0;
    int processEnds = 0;
};

}  // namespace pw::test
