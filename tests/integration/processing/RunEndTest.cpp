// The bed takes a run to have ended only once the executable the add-in started has ended, also while
// that process shows no command line yet (the system is still loading the program): a run taken for
// ended too soon has its folders removed under it, and finds no page to convert.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "export/CommandEntryPoints.h"
#include "tests/integration/support/AddInBed.h"
#include "tests/integration/support/Eventually.h"
#include "tests/support/ItemStore.h"

extern char** environ;

namespace pw {
namespace {

namespace fs = std::filesystem;

// Starts each program in a process that waits, before the program is loaded, until the test lets it
// go: the process is there, its command line still the test's own, as in the moment after a start
// while the system loads the program. Killed and collected when it goes. Documents open as the
// launcher behind opens them.
class HeldStarts final : public launcher::Launcher {
public:
    explicit HeldStarts(std::shared_ptr<launcher::Launcher> inner) : inner_(std::move(inner)) {}
    HeldStarts(const HeldStarts&) = delete;
    HeldStarts& operator=(const HeldStarts&) = delete;
    ~HeldStarts() override {
        for (auto& [pid, held] : held_) {
            if (held.end) continue;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        for (auto& [pid, held] : held_) ::close(held.gate);
    }

    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        // Made before the fork: the child only reads, loads the program or ends.
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int gate[2];
        if (::pipe2(gate, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            char go = 0;
            if (::read(gate[0], &go, 1) == 1) ::execve(program.c_str(), argv.data(), environ);
            ::_exit(127);
        }
        ::close(gate[0]);
        if (pid < 0) {
            ::close(gate[1]);
            throw std::runtime_error("cannot fork");
        }
        held_.emplace(pid, Held{gate[1]});
        return pid;
    }

    // Lets every process held so far load its program.
    void Release() {
        for (auto& [pid, held] : held_) {
            if (held.released) continue;
            const char go = 1;
            held.released = ::write(held.gate, &go, 1) == 1;
        }
    }

    std::optional<launcher::ProgramEnd> Wait(int pid, std::chrono::milliseconds limit) override {
        const auto held = held_.find(pid);
        if (held == held_.end()) return inner_->Wait(pid, limit);
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!held->second.end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                held->second.end = WIFSIGNALED(status) ? launcher::ProgramEnd{0, WTERMSIG(status)}
                                                       : launcher::ProgramEnd{WEXITSTATUS(status), 0};
            } else if (std::chrono::steady_clock::now() >= until) {
                return std::nullopt;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return held->second.end;
    }
    // The executable is never looked at nor stopped.
    std::optional<launcher::ProgramActivity> Activity(int) override { return std::nullopt; }
    void Stop(int) override {}
    void ShellExecute(const std::string& file) override { inner_->ShellExecute(file); }

private:
    struct Held {
        int gate;
        bool released = false;
        std::optional<launcher::ProgramEnd> end = {};
    };
    std::shared_ptr<launcher::Launcher> inner_;
    std::map<int, Held> held_;
};

class RunEndTest : public testing::Test, protected test::AddInBed {
protected:
    RunEndTest() {
        test::PutFixtureItem(profile, kInbox, "Order accepted.eml");
        StartOutlook();
        Select({"Ваш заказ № 4815 принят"});
        StartProgramsThrough(starts);
    }
    // A test that stopped early lets the run go, which the bed then waits for.
    ~RunEndTest() override { starts->Release(); }

    std::shared_ptr<HeldStarts> starts = std::make_shared<HeldStarts>(launcher);
};

TEST_F(RunEndTest, ARunWhoseProgramIsNotLoadedYetHasNotEnded) {
    const fs::path pdf = out / "Order accepted.pdf";
    responder.chooseFile(pdf.string());
    subSaveToFile(so, 17);
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;

    EXPECT_FALSE(RunEnded());
    starts->Release();
    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit));
    EXPECT_TRUE(reports.empty()) << FirstReport();
    EXPECT_TRUE(fs::exists(pdf));
}

}  // namespace
}  // namespace pw
