// The executable's run for a test: its identity, a scripted user, a hand-moved clock, fresh folders,
// a simulated Outlook started on demand, a launcher that starts nothing, and the notice's drawings.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"
#include "processing/NoticeDisplay.h"
#include "processing/ProcessRun.h"
#include "shared/FileModule.h"
#include "shared/Settings.h"
#include "shared/SharedObjects.h"
#include "tests/support/EmlFile.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

// Keeps every state the notice drew and how often it was closed.
class RecordingNoticeDisplay final : public NoticeDisplay {
public:
    void Draw(const NoticeState& state) override { drawn.push_back(state); }
    void Close() override { ++closes; }

    std::vector<NoticeState> drawn;
    int closes = 0;
};

// The file-system object's temporary folder is `temp`; "Outlook.Application" starts the simulated
// Outlook over `profile`, counted in `outlookStarts`; the executable's own folder `own` holds the
// merger, which `launcher` records instead of starting. Settings are the defaults (all 0).
struct ProcessingRunBed {
    explicit ProcessingRunBed(forms::ScreenSize screen = {})
        : forms(responder, clock, ProcessingIdentity().shortTitle, screen) {
        scripting::RegisterScriptingClasses(activation, launcher, temp.path().string());
        xml::RegisterXmlClasses(activation);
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
        so.programLauncher = launcher;
        so.ownFolder = own.path().string();
        WriteAll(own.path() / "SheafBinder", "");
        so.Terminate = [this] { ++terminations; };
        run.endProcess = [this] { ++processEnds; };
        run.noticeDisplay = display;
        responder.watchForms([this](forms::Form& form) {
            if (form.hasControl("txtReport")) reports.push_back(form.control("txtReport").Text);
        });
        FileModule::Initialize(so);
        so.objSettings = std::make_unique<cSettings>(so);
    }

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
            if (std::filesystem::path(call.program).filename() == "SheafBinder") starts.push_back(call);
        }
        return starts;
    }

    ScopedTempDir temp;
    ScopedTempDir profile;
    ScopedTempDir own;
    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime forms;
    com::Activation activation;
    std::optional<outlook::SimOutlook> outlook;
    SharedObjects so{ProcessingIdentity(), forms, activation};
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::shared_ptr<RecordingNoticeDisplay> display = std::make_shared<RecordingNoticeDisplay>();
    ProcessRun run{so};

    int outlookStarts = 0;
    int terminations = 0;
    int processEnds = 0;
    // The text of each error report shown (only the first of a run is).
    std::vector<std::string> reports;
};

}  // namespace pw::test
