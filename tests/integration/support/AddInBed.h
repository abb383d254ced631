// The add-in made by its own module on the Linux platform, with a scripted user: the processing
// executable and the merger are the real programs in the build's folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/AddInModule.h"
#include "platform/com/Activation.h"
#include "platform/com/InProcServer.h"
#include "platform/core/Clock.h"
#include "platform/launcher/Launcher.h"
#include "platform/outlook/SimOutlook.h"
#include "shared/SharedObjects.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

// How long a run through the real office may take on a loaded machine.
inline constexpr std::chrono::seconds kRunLimit{180};

// Starts programs through the launcher it is pointed at, so that a test can change how the add-in's
// programs start after the module has made its shell object on this one. Keeps each program it
// started with the launcher that started it, which tells when it has ended.
class RedirectedLauncher final : public launcher::Launcher {
public:
    explicit RedirectedLauncher(std::shared_ptr<launcher::Launcher> to) : to_(std::move(to)) {}
    void PointAt(std::shared_ptr<launcher::Launcher> to) { to_ = std::move(to); }

    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        const int pid = to_->Spawn(program, args);
        started_.push_back({pid, to_});
        return pid;
    }
    // Whether every program started here has ended, as its own launcher saw it end.
    bool AllEnded() {
        std::erase_if(started_, [](const Started& program) {
            return program.by->Wait(program.pid, std::chrono::milliseconds(0)).has_value();
        });
        return started_.empty();
    }
    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override {
        return to_->Wait(pid, limit);
    }
    std::optional<launcher::ProgramActivity> Activity(int pid) override { return to_->Activity(pid); }
    void Stop(int pid) override { to_->Stop(pid); }
    void ShellExecute(const std::string& file) override { to_->ShellExecute(file); }

private:
    struct Started {
        int pid;
        std::shared_ptr<launcher::Launcher> by;
    };

    std::shared_ptr<launcher::Launcher> to_;
    std::vector<Started> started_;
};

// The module gets what the host process hands a loaded add-in: the profile's registry, the scripted
// user as the desktop, the system clock, the real launcher and the private temporary folder under
// TMPDIR. The executable inherits TMPDIR, HOME and PARCHWISE_PROFILE, so both sides share the bed's
// folders. The settings are read from the profile's registry; a test that changes them writes them back.
class AddInBed {
public:
    static constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";

    AddInBed();
    // Nothing of a run may outlive the folders it works in.
    ~AddInBed();
    AddInBed(const AddInBed&) = delete;
    AddInBed& operator=(const AddInBed&) = delete;

    // Starts Outlook on the items put into the profile and hands it to the add-in.
    void StartOutlook();
    // The add-in starts its programs through `programs` from here on (`launcher` until then).
    void StartProgramsThrough(std::shared_ptr<launcher::Launcher> programs);
    // Makes the inbox's items of these subjects the active explorer's selection, in this order.
    void Select(const std::vector<std::string>& subjects);
    // True once the programs the add-in started have ended and no process names the temporary folder:
    // the executable and its office. A process's command line alone does not tell: a program just
    // started shows none until the system has loaded it.
    bool RunEnded() const;
    // The first error report shown, or the empty text.
    std::string FirstReport() const { return reports.empty() ? std::string() : reports.front(); }

    ScopedTempDir work;
    std::filesystem::path tmp, home, profile, out;
    ScopedEnv tmpdir, homeDir, profileDir;

    ScriptedResponder responder;
    std::unique_ptr<Clock> clock;
    // The real launcher; the add-in's programs start through it unless a test says otherwise.
    std::shared_ptr<launcher::Launcher> launcher;

private:
    std::shared_ptr<RedirectedLauncher> programs_;
    AddInModule module_;

public:
    SharedObjects& so;
    com::Activation outlookActivation;
    std::unique_ptr<outlook::SimOutlook> outlook;
    std::vector<std::string> reports;
};

}  // namespace pw::test
