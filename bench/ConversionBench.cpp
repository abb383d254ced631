// Conversion benchmark: items through one office instance, as a job run converts them, against a
// fresh office process per item. Prints time per item, peak memory and the machine's load.
//
//   conversion_bench [items=50]
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/office/LibreOfficeWord.h"
#include "platform/office/Word.h"
#include "processing/WordConversion.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string LoadAverage() {
    std::string text = ReadText("/proc/loadavg");
    return text.substr(0, text.find(' ', text.find(' ', text.find(' ') + 1) + 1));
}

// The sample mail copied `count` times, each with its own picture folder, as Outlook leaves items.
std::vector<fs::path> PlaceItems(const fs::path& folder, int count) {
    const fs::path samples = PW_SAMPLES;
    const std::string page = ReadText(samples / "mail.htm");
    std::vector<fs::path> items;
    for (int i = 1; i <= count; ++i) {
        const std::string base = "item" + std::to_string(i);
        std::string text = page;
        for (auto at = text.find("mail_files/"); at != std::string::npos; at = text.find("mail_files/", at + 1))
            text.replace(at, 10, base + "_files");
        fs::create_directories(folder / (base + "_files"));
        fs::copy_file(samples / "mail_files" / "image001.png", folder / (base + "_files") / "image001.png");
        std::ofstream(folder / (base + ".htm"), std::ios::binary) << text;
        items.push_back(folder / (base + ".htm"));
    }
    return items;
}

// VmHWM in kB of the processes whose command line mentions `text`: the office started on that folder.
long PeakMemoryOfProcessesMentioning(const std::string& text) {
    long peak = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (ReadText(entry.path() / "cmdline").find(text) == std::string::npos) continue;
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:")) peak = std::max(peak, std::stol(line.substr(6)));
    }
    return peak;
}

// CPU time in ms (user and system) of the processes whose command line mentions `text`.
double CpuMsOfProcessesMentioning(const std::string& text) {
    double ticks = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (ReadText(entry.path() / "cmdline").find(text) == std::string::npos) continue;
        const std::string stat = ReadText(entry.path() / "stat");
        // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int number = 3; number <= 15 && fields >> field; ++number)
            if (number >= 14) ticks += std::stod(field);
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double OwnCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Summary {
    double mean, median, max;
};

Summary Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    return {mean, times[times.size() / 2], times.back()};
}

void Print(const char* what, const Summary& s) {
    std::printf("  %-34s mean %8.1f ms   median %8.1f ms   max %8.1f ms\n", what, s.mean, s.median, s.max);
}

// One office for every item, through the Word layer, with the steps of ConvertRTF2WordDocuments.
constexpr const char* kSteps[] = {"open", "page setup", "pictures embedded", "save as PDF", "close"};

struct CpuPerItem {
    double office = 0;
    double client = 0;
};

std::vector<double> ConvertInOneOffice(const std::vector<fs::path>& items, const fs::path& work, double& startMs,
                                       long& peakKb, std::vector<std::vector<double>>& steps, CpuPerItem& cpu) {
    steps.assign(std::size(kSteps), {});
    pw::office::LibreOfficeOptions options;
    options.tempFolder = work / "office";
    fs::create_directories(options.tempFolder);
    fs::create_directories(work / "out-one");
    auto word = pw::office::MakeLibreOfficeWord(options);

    const auto started = Clock::now();
    word->SetVisible(false);
    word->Version();  // the first call that needs the office starts it
    startMs = Ms(Clock::now() - started);

    const double officeCpuBefore = CpuMsOfProcessesMentioning(options.tempFolder.string());
    const double clientCpuBefore = OwnCpuMs();
    std::vector<double> times;
    for (const fs::path& item : items) {
        const auto begin = Clock::now();
        auto lap = begin;
        auto step = [&](std::size_t index) {
            const auto now = Clock::now();
            steps[index].push_back(Ms(now - lap));
            lap = now;
        };
        word->SetVisible(false);  // the reuse test
        auto document = word->Documents()->Open(item.string());
        step(0);
        auto setup = document->PageSetup();
        setup->SetPaperSize(pw::word::wdPaperLetter);
        setup->SetOrientation(pw::word::wdOrientPortrait);
        step(1);
        pw::subEmbedLinkedPictures(*document);
        step(2);
        const fs::path output = work / "out-one" / (item.stem().string() + ".pdf");
        document->SaveAs(output.string(), pw::word::wdFormatPDF);
        step(3);
        document->Close(pw::word::wdDoNotSaveChanges);
        step(4);
        times.push_back(Ms(Clock::now() - begin));
        if (!fs::exists(output)) throw std::runtime_error("no output for " + item.string());
    }
    const double count = static_cast<double>(items.size());
    cpu.office = (CpuMsOfProcessesMentioning(options.tempFolder.string()) - officeCpuBefore) / count;
    cpu.client = (OwnCpuMs() - clientCpuBefore) / count;
    peakKb = PeakMemoryOfProcessesMentioning(options.tempFolder.string());
    word->Quit(pw::word::wdDoNotSaveChanges);
    return times;
}

// Runs a program to its end; gives the peak resident memory (kB) of its largest process.
long RunToEnd(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<std::string> args = arguments, env = environment;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

// A fresh office process per item, as the command line converts one file.
std::vector<double> ConvertWithFreshOffices(const std::vector<fs::path>& items, const fs::path& work, long& peakKb) {
    const fs::path profile = work / "fresh-profile", out = work / "out-fresh", temp = work / "fresh-temp";
    for (const fs::path& folder : {profile, out, temp}) fs::create_directories(folder);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("TMPDIR=") && !text.starts_with("HOME=")) environment.push_back(text);
    }
    environment.push_back("TMPDIR=" + temp.string());
    environment.push_back("HOME=" + temp.string());
    environment.push_back("SAL_USE_VCLPLUGIN=svp");
    auto convert = [&](const fs::path& item) {
        return RunToEnd({"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + profile.string(),
                         "--convert-to", "pdf", "--outdir", out.string(), item.string()},
                        environment);
    };
    // The profile is made once, as a user's would already exist; that first run is not counted.
    convert(items.front());
    fs::remove(out / (items.front().stem().string() + ".pdf"));

    std::vector<double> times;
    for (const fs::path& item : items) {
        const auto begin = Clock::now();
        peakKb = std::max(peakKb, convert(item));
        times.push_back(Ms(Clock::now() - begin));
        // Its exit code says nothing: the file tells.
        if (!fs::exists(out / (item.stem().string() + ".pdf"))) throw std::runtime_error("no output for " + item.string());
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::string pattern = (fs::temp_directory_path() / "pw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path work = pattern;
    int exitCode = 0;
    try {
        const auto items = PlaceItems(work / "items", count);
        std::printf("%d items, %ld processors, load average before: %s\n", count, sysconf(_SC_NPROCESSORS_ONLN),
                    LoadAverage().c_str());

        double startMs = 0;
        long onePeak = 0, freshPeak = 0;
        std::vector<std::vector<double>> steps;
        CpuPerItem cpu;
        const Summary one = Summarise(ConvertInOneOffice(items, work, startMs, onePeak, steps, cpu));
        const Summary fresh = Summarise(ConvertWithFreshOffices(items, work, freshPeak));

        std::printf("One office for every item (HTML to PDF through the Word layer):\n");
        std::printf("  office start                        %8.1f ms\n", startMs);
        Print("per item after the start", one);
        for (std::size_t i = 0; i < steps.size(); ++i) Print((std::string("  of which ") + kSteps[i]).c_str(), Summarise(steps[i]));
        std::printf("  CPU per item: office %.1f ms, this program %.1f ms\n", cpu.office, cpu.client);
        std::printf("  office peak memory (VmHWM)          %8.1f MB\n", static_cast<double>(onePeak) / 1024.0);
        std::printf("A fresh soffice --convert-to pdf per item:\n");
        Print("per item", fresh);
        std::printf("  peak memory of one run (maxrss)     %8.1f MB\n", static_cast<double>(freshPeak) / 1024.0);
        const double speedup = fresh.mean / one.mean;
        std::printf("Speed-up per item: %.1fx\n", speedup);
        std::printf("Target per item <= 80 ms: %s; target speed-up >= 10x: %s\n", one.mean <= 80 ? "met" : "MISSED",
                    speedup >= 10 ? "met" : "MISSED");
        std::printf("Load average after: %s\n", LoadAverage().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        exitCode = 1;
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return exitCode;
}
