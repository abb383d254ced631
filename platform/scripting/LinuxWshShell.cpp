/*
 * Implements the shell object's Run over the launcher: unquoted commands go to the shell's default
 * action, quoted ones name a program spawned with split arguments.
 */
#include "platform/scripting/LinuxWshShell.h"

#include "platform/core/Err.h"
#include "platform/launcher/ArgumentText.h"

namespace pw::scripting {

namespace {

constexpr const char* kSource = "WScript.Shell";

class LinuxWshShell final : public WshShell {
public:
    explicit LinuxWshShell(std::shared_ptr<launcher::Launcher> launcher) : launcher_(std::move(launcher)) {}

    int Run(const std::string& Command, int /*WindowStyle*/) override {
        if (Command.empty()) throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", kSource);
        if (!launcher_) throw ObjectNotSet(kSource);
        // No leading quote: a document or address, opened as a whole.
        if (Command.front() != '"') {
            launcher_->ShellExecute(Command);
            return 0;
        }
        const auto close = Command.find('"', 1);
        // An unclosed quote names no program.
        if (close == std::string::npos) throw Err(errnum::FileNotFound, "File not found", kSource);
        std::string_view parameters(Command);
        parameters.remove_prefix(close + 1);
        // For "prog" a b the closing quote is at 5, the rest " a b" loses one blank, and prog gets
        // its arguments split from "a b".
        if (!parameters.empty() && parameters.front() == ' ') parameters.remove_prefix(1);
        launcher_->Spawn(Command.substr(1, close - 1), launcher::SplitArguments(parameters));
        return 0;
    }

private:
    std::shared_ptr<launcher::Launcher> launcher_;
};

}  // namespace

std::shared_ptr<WshShell> MakeLinuxWshShell(std::shared_ptr<launcher::Launcher> launcher) {
    return std::make_shared<LinuxWshShell>(std::move(launcher));
}

}  // namespace pw::scripting
