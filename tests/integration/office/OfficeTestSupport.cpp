#include "OfficeTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/office/LibreOfficeExcel.h"

extern char** environ;

namespace pw::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "pw-office-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    if (error != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<pid_t> ProcessesMentioning(const std::string& text) {
    std::vector<pid_t> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        const std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (cmdline.find(text) == std::string::npos) continue;
        // A zombie has ended; only its parent's wait is missing.
        std::ifstream stat(entry.path() / "stat");
        std::string statLine;
        std::getline(stat, statLine);
        const auto close = statLine.rfind(')');
        if (close != std::string::npos && statLine.size() > close + 2 && statLine[close + 2] == 'Z') continue;
        found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

fs::path CopyFixtureMail(const fs::path& folder, const std::string& name) {
    const fs::path data = fs::path(PW_TEST_DATA) / "office";
    const fs::path html = folder / (name + ".htm");
    std::string text = ReadText(data / "mail.htm");
    const std::string from = "mail_files/", to = name + "_files/";
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    std::ofstream(html, std::ios::binary) << text;
    fs::create_directories(folder / (name + "_files"));
    fs::copy_file(data / "mail_files" / "image001.png", folder / (name + "_files") / "image001.png",
                  fs::copy_options::overwrite_existing);
    return html;
}

fs::path WriteMail(const fs::path& folder, const std::string& name, const std::string& body) {
    const fs::path html = folder / (name + ".htm");
    fs::create_directories(folder / (name + "_files"));
    fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "mail_files" / "image001.png",
                  folder / (name + "_files") / "image001.png", fs::copy_options::overwrite_existing);
    std::ofstream(html, std::ios::binary)
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body>"
        << "<p>Local: <img width=\"40\" height=\"30\" src=\"" << name << "_files/image001.png\"></p>" << body
        << "</body></html>";
    return html;
}

PdfPage PdfPageSize(const fs::path& pdf) {
    const ToolResult info = RunTool("pdfinfo", {pdf.string()});
    if (info.exitCode != 0) throw std::runtime_error("pdfinfo failed: " + info.output);
    const auto at = info.output.find("Page size:");
    if (at == std::string::npos) throw std::runtime_error("no page size: " + info.output);
    std::istringstream line(info.output.substr(at + 10));
    PdfPage page{};
    std::string times;
    line >> page.width >> times >> page.height;
    return page;
}

std::vector<PdfPage> PdfPageSizes(const fs::path& pdf) {
    const ToolResult info = RunTool("pdfinfo", {"-f", "1", "-l", "100000", pdf.string()});
    if (info.exitCode != 0) throw std::runtime_error("pdfinfo failed: " + info.output);
    std::vector<PdfPage> pages;
    std::istringstream lines(info.output);
    for (std::string line; std::getline(lines, line);) {
        // "Page    3 size: 612 x 792 pts (letter)"
        const auto at = line.find(" size:");
        if (line.rfind("Page ", 0) != 0 || at == std::string::npos) continue;
        std::istringstream size(line.substr(at + 6));
        PdfPage page{};
        std::string times;
        size >> page.width >> times >> page.height;
        pages.push_back(page);
    }
    return pages;
}

// At its default 72 dpi pdftotext drops lines of text set as small as a sheet fitted to its page.
std::string PdfText(const fs::path& pdf) { return RunTool("pdftotext", {"-r", "300", pdf.string(), "-"}).output; }

std::vector<std::string> ZipEntries(const fs::path& zip) {
    const ToolResult listing = RunTool("unzip", {"-Z1", zip.string()});
    std::vector<std::string> entries;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) entries.push_back(line);
    return entries;
}

bool ZipIsSound(const fs::path& zip) { return RunTool("unzip", {"-tq", zip.string()}).exitCode == 0; }

std::string ZipMember(const fs::path& zip, const std::string& member) {
    return RunTool("unzip", {"-p", zip.string(), member}).output;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ConvertAsWordDoes(word::Application& word, const fs::path& source, const fs::path& target, int format,
                       int paperSize, int orientation) {
    std::shared_ptr<word::Document> document = word.Documents()->Open(source.string());
    auto setup = document->PageSetup();
    setup->SetPaperSize(paperSize);
    setup->SetOrientation(orientation);
    auto fields = document->Fields();
    for (int i = 1; i <= fields->Count(); ++i) {
        auto field = fields->Item(i);
        if (field->Type() != word::wdFieldIncludePicture) continue;
        field->LinkFormat()->SetSavePictureWithDocument(true);
        field->LinkFormat()->BreakLink();
        document->UndoClear();
    }
    auto shapes = document->Shapes();
    for (int i = 1; i <= shapes->Count(); ++i) {
        auto link = shapes->Item(i)->LinkFormat();
        if (!link) continue;
        link->SetSavePictureWithDocument(true);
        link->BreakLink();
        document->UndoClear();
    }
    document->SaveAs(target.string(), format);
    document->Close(word::wdDoNotSaveChanges);
}

office::LibreOfficeOptions OptionsIn(const fs::path& tempFolder) {
    office::LibreOfficeOptions options;
    options.tempFolder = tempFolder;
    return options;
}

namespace {
class SharedOffices : public ::testing::Environment {
public:
    static const fs::path& Temp() {
        if (!temp_) temp_ = std::make_unique<TempFolder>();
        return temp_->path();
    }
    void TearDown() override {
        if (word_) word_->Quit(word::wdDoNotSaveChanges);
        if (excel_) excel_->Quit();
        word_.reset();
        excel_.reset();
        temp_.reset();
    }

    static inline std::unique_ptr<TempFolder> temp_;
    static inline std::shared_ptr<word::Application> word_;
    static inline std::shared_ptr<excel::Application> excel_;
};

const auto* const sharedOffices = ::testing::AddGlobalTestEnvironment(new SharedOffices);
}  // namespace

std::shared_ptr<word::Application> SharedWord() {
    if (!SharedOffices::word_) SharedOffices::word_ = office::MakeLibreOfficeWord(OptionsIn(SharedOffices::Temp()));
    return SharedOffices::word_;
}

std::shared_ptr<excel::Application> SharedExcel() {
    if (!SharedOffices::excel_) SharedOffices::excel_ = office::MakeLibreOfficeExcel(OptionsIn(SharedOffices::Temp()));
    return SharedOffices::excel_;
}

}  // namespace pw::test
