// The sample item converted to PDF by the real executable, its attachments by the real converters
// and merger, in each attachment mode; the results read back with libqpdf and pdftotext.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/forms/Responder.h"
#include "platform/registry/FileRegistry.h"
#include "shared/Settings.h"
#include "shared/SharedObjects.h"
#include "tests/support/SpaceMarker.h"
#include "tests/tools/sheafbinder/TestPdfs.h"

extern char** environ;

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An attachment the add-in saved, and the pages of the PDF it becomes.
struct AttachmentFile {
    std::string name;
    int pages;
};

// Converted through Word, or used as it is.
const std::vector<AttachmentFile> kWordAndPdf{{"Letter.rtf", 1}, {"Notes.htm", 1}, {"Scan.pdf", 2}};
// Converted through Excel, PowerPoint and the image route.
const std::vector<AttachmentFile> kOtherKinds{{"Budget.xlsx", 1}, {"Slides.pptx", 2}, {"Photo.png", 1}};

int PageCount(const fs::path& pdf) {
    QPDF file;
    file.processFile(pdf.c_str());
    return static_cast<int>(QPDFPageDocumentHelper(file).getAllPages().size());
}

// The page count once the file has it: the merger runs on after the executable has ended.
// -1 when the file never reached it.
int PagesOnceThere(const fs::path& pdf, int pages, std::chrono::seconds limit = 120s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int seen = -1;
    while (std::chrono::steady_clock::now() < until) {
        std::error_code ec;
        if (fs::is_regular_file(pdf, ec)) {
            try {
                seen = PageCount(pdf);
            } catch (const std::exception&) {
                seen = -1;
            }
            if (seen == pages) return seen;
        }
        std::this_thread::sleep_for(200ms);
    }
    return seen;
}

struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// Runs a program from an argument vector with the given environment; stdout and stderr to `log`.
Outcome RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const fs::path& log) {
    std::vector<std::string> args = arguments, env = environment;
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadBytes(log)};
}

class AttachmentScenarioTest : public testing::TestWithParam<std::int16_t> {
protected:
    AttachmentScenarioTest() {
        for (const fs::path& folder : {tmp, home, profile, attachments, out}) fs::create_directories(folder);
        // The item as Outlook saved it: a random name in the temporary folder, pictures beside it.
        fs::copy_file(fs::path(PW_SAMPLES) / "mail.htm", tmp / "10000.htm");
        fs::copy(fs::path(PW_SAMPLES) / "mail_files", tmp / "10000_files");
    }

    // The settings the executable reads at start, stored in the profile's registry.
    void Settings(std::int16_t mode, bool subfolder) {
        forms::ConsoleResponder responder;
        const auto clock = MakeSystemClock();
        forms::FormsRuntime forms{responder, *clock, "Parchwise"};
        com::Activation activation;
        SharedObjects so{ProcessingIdentity(), forms, activation};
        so.registry = registry::MakeFileRegistry(profile);
        cSettings settings(so);
        settings.ReadSettings();
        settings.intExportAttachmentsToPDF = 1;
        settings.intAttachmentsPDF = mode;
        settings.intOutputToSubFolder = subfolder ? 1 : 0;
        settings.intIgnoreStylesInHTMLAttachment = 1;
        settings.WriteSettings();
    }

    // Puts the attachments into the attachment folder, as the add-in saved them.
    void Attach(const std::vector<AttachmentFile>& files) {
        const fs::path data = fs::path(PW_TEST_DATA);
        for (const AttachmentFile& file : files) {
            if (file.name == "Scan.pdf") test::MakePdf(attachments / file.name, file.pages, "Scan");
            else if (file.name == "Photo.png") fs::copy_file(data / "office" / "mail_files" / "image001.png", attachments / file.name);
            else fs::copy_file(data / "attachments" / file.name, attachments / file.name);
        }
        test::WriteBytes(attachments / "archive.zip", "PK not ours");
    }

    // The single-conversion command line: HTML file, destination without extension, PDF, not
    // forwarded, the attachment folder with its trailing separator.
    Outcome Convert() {
        const std::vector<std::string> arguments{PW_QLXPARCHWISE, test::EncodeSpaces(tmp / "10000.htm"),
                                                 test::EncodeSpaces(out / "Quarterly Mail"), "17", "0",
                                                 test::EncodeSpaces(attachments) + "/"};
        std::vector<std::string> environment{"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string(),
                                             "HOME=" + home.string()};
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!entry.starts_with("PARCHWISE_PROFILE=") && !entry.starts_with("TMPDIR=") && !entry.starts_with("HOME=") &&
                !entry.starts_with("XDG_CONFIG_HOME="))
                environment.emplace_back(entry);
        }
        return RunProgram(arguments, environment, work.path() / "run.log");
    }

    static int Pages(const std::vector<AttachmentFile>& files) {
        int pages = 0;
        for (const AttachmentFile& file : files) pages += file.pages;
        return pages;
    }

    // The names of the PDFs the attachments become.
    static std::set<std::string> PdfNames(const std::vector<AttachmentFile>& files) {
        std::set<std::string> names;
        for (const AttachmentFile& file : files) names.insert(fs::path(file.name).stem().string() + ".pdf");
        return names;
    }

    // Runs the scenario in the parameter's mode for the given attachments and checks what the
    // Parts promise: individual PDFs in the subfolder, one merged file, or the item PDF extended.
    void RunScenario(const std::vector<AttachmentFile>& files) {
        const std::int16_t mode = GetParam();
        Settings(mode, mode == 0);
        Attach(files);

        const Outcome run = Convert();
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // No message box and no error report: the executable tells the user on its console only then.
        EXPECT_EQ(run.errors, "");

        const fs::path item = out / "Quarterly Mail.pdf";
        ASSERT_TRUE(fs::exists(item)) << run.errors;
        EXPECT_FALSE(fs::exists(tmp / "10000.htm"));
        EXPECT_FALSE(fs::exists(tmp / "10000_files"));
        const int attachmentPages = Pages(files);
        const fs::path subfolder = out / "Quarterly Mail_Attachments_PDF";
        switch (mode) {
        case 0: {
            EXPECT_EQ(PageCount(item), 1);
            ASSERT_TRUE(fs::is_directory(subfolder));
            EXPECT_EQ(test::FilesIn(subfolder), PdfNames(files));
            for (const std::string& name : PdfNames(files)) {
                const auto file = std::find_if(files.begin(), files.end(), [&](const AttachmentFile& f) {
                    return fs::path(f.name).stem().string() + ".pdf" == name;
                });
                if (fs::exists(subfolder / name)) {
                    EXPECT_EQ(PageCount(subfolder / name), file->pages) << name;
                }
            }
            if (fs::exists(subfolder / "Scan.pdf")) {
                EXPECT_EQ(test::PageLabels(subfolder / "Scan.pdf"), test::LabelsOf({{"Scan", 2}}));
            }
            break;
        }
        case 1: {
            const fs::path merged = out / "Quarterly Mail_AttachmentsMerged.pdf";
            EXPECT_EQ(PagesOnceThere(merged, attachmentPages), attachmentPages) << run.errors;
            EXPECT_EQ(PageCount(item), 1);
            EXPECT_FALSE(fs::exists(subfolder));
            break;
        }
        case 2:
            EXPECT_EQ(PagesOnceThere(item, 1 + attachmentPages), 1 + attachmentPages) << run.errors;
            EXPECT_EQ(test::FilesIn(out), (std::set<std::string>{"Quarterly Mail.pdf"}));
            break;
        }
        // What the converters took is gone; the PDF attachment and the stranger stay.
        EXPECT_TRUE(fs::exists(attachments / "Scan.pdf"));
        EXPECT_TRUE(fs::exists(attachments / "archive.zip"));
        EXPECT_FALSE(fs::exists(attachments / "Letter.rtf"));
    }

    test::ScopedTempDir work;
    fs::path tmp = work.path() / "tmp";
    fs::path home = work.path() / "home";
    fs::path profile = work.path() / "profile";
    fs::path attachments = tmp / "12345_Attachments";
    fs::path out = work.path() / "My Documents";
};

TEST_P(AttachmentScenarioTest, WordAndPdfAttachments) {
    RunScenario(kWordAndPdf);
    if (GetParam() != 0) return;
    // The notes' style element went before conversion: its text is there, no comment end with it.
    const fs::path notes = out / "Quarterly Mail_Attachments_PDF" / "Notes.pdf";
    const Outcome text = RunProgram({"pdftotext", notes.string(), "-"}, {"PATH=/usr/bin:/bin"}, work.path() / "text.log");
    EXPECT_NE(text.errors.find("Meeting notes"), std::string::npos) << text.errors;
    EXPECT_EQ(text.errors.find("-->"), std::string::npos) << text.errors;
}

// Needs the Excel, PowerPoint and image converters of the executable.
TEST_P(AttachmentScenarioTest, EveryKindOfAttachment) {
    std::vector<AttachmentFile> files = kWordAndPdf;
    files.insert(files.end(), kOtherKinds.begin(), kOtherKinds.end());
    RunScenario(files);
    // The image route leaves its picture.
    EXPECT_TRUE(fs::exists(attachments / "Photo.png"));
}

INSTANTIATE_TEST_SUITE_P(Modes, AttachmentScenarioTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<std::int16_t>& info) {
                             return "Mode" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace pw
