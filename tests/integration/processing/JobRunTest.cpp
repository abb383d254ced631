// The processing executable on a real merge job: LibreOffice converts each entry, the merger merges.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SpaceMarker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 20;

// A fresh folder whose path a file URL writes unchanged, removed with everything in it.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "pw-jobrun-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The arguments of every live process, NUL-separated as the kernel keeps them.
std::vector<std::pair<pid_t, std::vector<std::string>>> Processes() {
    std::vector<std::pair<pid_t, std::vector<std::string>>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = ReadText(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || (stat.size() > close + 2 && stat[close + 2] == 'Z')) continue;
        const std::string cmdline = ReadText(entry.path() / "cmdline");
        std::vector<std::string> args;
        std::istringstream parts(cmdline);
        for (std::string arg; std::getline(parts, arg, '\0');) args.push_back(arg);
        found.emplace_back(static_cast<pid_t>(std::stoi(name)), std::move(args));
    }
    return found;
}

// The profiles of the offices running on a folder under `root`: one per office, a restart included.
std::set<std::string> OfficeProfilesUnder(const fs::path& root) {
    const std::string marker = "-env:UserInstallation=file://" + root.string() + "/";
    std::set<std::string> profiles;
    for (const auto& [pid, args] : Processes()) {
        for (const auto& arg : args) {
            if (arg.rfind(marker, 0) == 0) profiles.insert(arg);
        }
    }
    return profiles;
}

bool AnyProcessMentions(const std::string& text) {
    for (const auto& [pid, args] : Processes()) {
        for (const auto& arg : args) {
            if (arg.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

// Starts a program with these variables set over the inherited ones, its output going to `log`.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& variables, const fs::path& log) {
    std::vector<std::string> env;
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        bool replaced = false;
        for (const auto& variable : variables) {
            if (entry.rfind(variable.substr(0, variable.find('=') + 1), 0) == 0) replaced = true;
        }
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), variables.begin(), variables.end());
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers, envPointers;
    for (auto& a : argv) argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    for (auto& e : env) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    return pid;
}

// What a tool prints on stdout and stderr, run to its end.
std::string ToolOutput(const std::string& program, const std::vector<std::string>& arguments, const fs::path& log) {
    const pid_t pid = Start(program, arguments, {}, log);
    int status = 0;
    waitpid(pid, &status, 0);
    return ReadText(log);
}

int PdfPages(const fs::path& pdf, const fs::path& log) {
    const std::string info = ToolOutput("/usr/bin/pdfinfo", {pdf.string()}, log);
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
}

TEST(JobRunTest, TwentyItemsAreConvertedByOneOfficeAndMergedIntoOnePdfOfTwentyPages) {
    RunFolder run;
    const fs::path tmp = run.path() / "tmp";
    const fs::path out = run.path() / "Merged Output";
    fs::create_directories(tmp);
    fs::create_directories(out);
    fs::create_directories(run.path() / "profile");

    // Each item saved as Outlook saves it: a random name, its pictures in the folder named after it.
    const std::string mail = ReadText(fs::path(PW_SAMPLES) / "mail.htm");
    std::string job = "<DocumentProcess>";
    std::vector<fs::path> sources;
    for (int i = 1; i <= kItems; ++i) {
        const std::string name = std::to_string(30000 + i);
        std::string html = mail;
        for (auto at = html.find("mail_files/"); at != std::string::npos; at = html.find("mail_files/", at))
            html.replace(at, 11, name + "_files/");
        WriteText(tmp / (name + ".htm"), html);
        fs::create_directories(tmp / (name + "_files"));
        fs::copy_file(fs::path(PW_SAMPLES) / "mail_files" / "image001.png", tmp / (name + "_files") / "image001.png");
        sources.push_back(tmp / (name + ".htm"));
        job += "<ConvertFile><Format>17</Format><SourceFile>" + sources.back().string() + "</SourceFile>" +
               "<DestinationFile>" + (tmp / ("Documents_4711" + std::to_string(i))).string() +
               "</DestinationFile><AttachmentTempFolder/></ConvertFile>";
    }
    const fs::path target = out / "All Mails";
    job += "<PDFFilePath>" + target.string() + "</PDFFilePath></DocumentProcess>";
    const fs::path jobFile = tmp / "54321.xml";
    WriteText(jobFile, job);

    const fs::path log = run.path() / "run.log";
    const pid_t pid = Start(PW_QLXPARCHWISE, {pw::test::EncodeSpaces(jobFile.string()), "0", "1", "0"},
                            {"TMPDIR=" + tmp.string(), "PARCHWISE_PROFILE=" + (run.path() / "profile").string()}, log);

    // Every office started on the run's temporary folder is seen while it lives.
    std::set<std::string> profiles;
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::minutes(5);
    for (;;) {
        for (const auto& profile : OfficeProfilesUnder(tmp)) profiles.insert(profile);
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the run did not end:\n" << ReadText(log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(WIFEXITED(status)) << ReadText(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(log);
    EXPECT_EQ(profiles.size(), 1u) << ReadText(log);
    EXPECT_TRUE(OfficeProfilesUnder(tmp).empty()) << "an office outlived the run";
    EXPECT_FALSE(fs::exists(jobFile));
    for (const auto& source : sources) EXPECT_FALSE(fs::exists(source)) << source;

    // The merger goes on alone after the run: wait until it has written the target and ended.
    const fs::path pdf = target.string() + ".pdf";
    const std::string mergerMark = pw::test::EncodeSpaces(pdf.string());
    const auto mergeDeadline = Clock::now() + std::chrono::minutes(2);
    while ((!fs::exists(pdf) || AnyProcessMentions(mergerMark)) && Clock::now() < mergeDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(pdf)) << ReadText(log);
    EXPECT_EQ(PdfPages(pdf, run.path() / "pdfinfo.log"), kItems);

    // Not at a terminal, the notice wrote one line per step.
    const std::string printed = ReadText(log);
    EXPECT_NE(printed.find("Please wait... (0 of 20)\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Please wait... (19 of 20)\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Merging all documents. Please wait... (98 of 100)\n"), std::string::npos) << printed;
}

}  // namespace
