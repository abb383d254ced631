// The add-in's export of the current item end to end: the add-in saves the item and starts the real
// processing executable without waiting, which converts through the real office; the results are
// read back from disk, as a user would find them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "export/CommandEntryPoints.h"
#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/files/TempPath.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"
#include "shared/Settings.h"
#include "shared/SharedObjects.h"
#include "tests/integration/office/OfficeTestSupport.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/tools/sheafbinder/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";
constexpr const char* kSubject = "Quarterly Report";
// How long a run through the real office may take on a loaded machine.
constexpr auto kRunLimit = 180s;

// The processes a run of the executable leaves while it works: it and its office name the
// temporary folder on their command lines.
bool RunEnded(const fs::path& tmp) { return test::ProcessesMentioning(tmp.string()).empty(); }

// The item pages (and their picture folders) in the folder, one name per line.
std::string PagesLeftIn(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".htm") || name.ends_with("_files")) names += name + "\n";
    }
    return names;
}

fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
}

// The add-in as its composition root wires it, on the Linux platform, with a scripted user: the
// processing executable and the merger are the real programs in the build's folder. The executable
// inherits TMPDIR, HOME and PARCHWISE_PROFILE, so both sides share the test's folders.
class AddInExportTest : public testing::Test {
protected:
    AddInExportTest() {
        const fs::path picture = test::SamplePicture();
        const fs::path scan = work.path() / "Scan.pdf";
        test::MakePdf(scan, 2, "Scan");
        test::PutItem(profile, kInbox, "report.eml",
                      test::MailWithParts(kSubject,
                                          {{"chart.png", test::ReadText(picture), "chart@example.org"},
                                           {"Scan.pdf", test::ReadText(scan)}},
                                          "<html><body><p>The figures of the quarter.</p>"
                                          "<p><img src=\"cid:chart@example.org\" width=\"200\"></p></body></html>"));

        scripting::RegisterScriptingClasses(activation, launcher, files::TemporaryFolderFromEnvironment());
        xml::RegisterXmlClasses(activation);
        safemapi::RegisterSimSafeMapi(activation);
        so.programLauncher = launcher;
        so.ownFolder = fs::path(PW_QLXPARCHWISE).parent_path().string();
        so.registry = registry::MakeFileRegistry(profile);
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->ReadSettings();
        so.objSettings->intSaveAttachments = 1;
        so.objSettings->intExcludeInlineImages = 1;
        so.objSettings->WriteSettings();

        outlook::SimOutlookOptions options;
        options.profile = profile;
        outlook = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms, outlookActivation));
        so.objOutlookApp = outlook->Application();
        so.objNameSpace = so.objOutlookApp->GetNamespace("MAPI");
        outlook->Select({test::FindItem(*so.objOutlookApp, kInbox, kSubject)});
        responder.watchForms([this](forms::Form& form) {
            if (form.hasControl("txtReport")) reports.push_back(form.control("txtReport").Text);
        });
    }

    ~AddInExportTest() override {
        // Nothing of a run may outlive the folders it works in.
        test::Eventually([this] { return RunEnded(tmp); }, 60s);
    }

    test::ScopedTempDir work;
    fs::path tmp = Made(work.path() / "tmp");
    fs::path home = Made(work.path() / "home");
    fs::path profile = Made(work.path() / "profile");
    fs::path out = Made(work.path() / "My Documents");
    test::ScopedEnv tmpdir{"TMPDIR", tmp}, homeDir{"HOME", home}, profileDir{"PARCHWISE_PROFILE", profile};

    test::ScriptedResponder responder;
    std::unique_ptr<Clock> clock = MakeSystemClock();
    forms::FormsRuntime forms{responder, *clock, AddInIdentity().shortTitle};
    com::Activation activation;
    com::Activation outlookActivation;
    std::shared_ptr<launcher::Launcher> launcher = launcher::MakeLinuxLauncher();
    SharedObjects so{AddInIdentity(), forms, activation};
    std::unique_ptr<outlook::SimOutlook> outlook;
    std::vector<std::string> reports;
};

TEST_F(AddInExportTest, TheSelectedMailBecomesAPdfWithItsPictureAndItsAttachmentBesideIt) {
    const fs::path pdf = out / "Quarterly Report.pdf";
    responder.chooseFile(pdf.string());
    subSaveToFile(so, 17);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;

    // The attachment is saved by the add-in itself, the inline picture left out of the folder.
    const fs::path attachments = out / "Quarterly Report_Attachments";
    EXPECT_EQ(test::ReadText(attachments / "Scan.pdf"), test::ReadText(work.path() / "Scan.pdf"));
    EXPECT_FALSE(fs::exists(attachments / "chart.png"));

    // The executable runs on after the add-in's command has returned.
    ASSERT_TRUE(test::Eventually([&] { return RunEnded(tmp); }, kRunLimit));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_NE(test::PdfText(pdf).find("The figures of the quarter."), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
    // The item's page, its picture folder and its attachment folder went with the run.
    EXPECT_EQ(PagesLeftIn(files::TemporaryFolderFromEnvironment()), "");
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
    // By default the attachments are also converted, each to a PDF of its own.
    EXPECT_EQ(test::PdfPageCount(out / "Quarterly Report_Attachments_PDF" / "Scan.pdf"), 2);
}

TEST_F(AddInExportTest, ForwardingComposesAMailWithThePdfAttached) {
    subAttachAndForward(so, 17);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(responder.fileRequests.empty());

    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually([&] { return RunEnded(tmp) && fs::exists(displayed) && !fs::is_empty(displayed); },
                                 kRunLimit));
    const test::EmlFile mail = test::ReadEmlFile(fs::directory_iterator(displayed)->path());
    // The PDFs the attachments became, then the item's document.
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0].fileName, "Scan.pdf");
    EXPECT_TRUE(mail.attachments[0].bytes == test::ReadText(work.path() / "Scan.pdf"));
    EXPECT_EQ(mail.attachments[1].fileName, "Quarterly Report.pdf");
    EXPECT_EQ(mail.attachments[1].bytes.substr(0, 5), "%PDF-");
    // Nothing is saved beside a forwarded item, and the converted file went into the mail: nothing
    // of the export is left in the temporary folder.
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

TEST_F(AddInExportTest, TwoForwardsOfOneSubjectAtOnceGiveTwoMailsEachWithItsOwnDocument) {
    // The add-in does not wait: both executables convert at the same time.
    subAttachAndForward(so, 17);
    subAttachAndForward(so, 17);
    EXPECT_TRUE(reports.empty()) << reports.front();

    const fs::path displayed = profile / "Displayed";
    ASSERT_TRUE(test::Eventually(
        [&] { return RunEnded(tmp) && fs::is_directory(displayed) && test::FilesIn(displayed).size() == 2; },
        kRunLimit));
    for (const auto& entry : fs::directory_iterator(displayed)) {
        const test::EmlFile mail = test::ReadEmlFile(entry.path());
        ASSERT_EQ(mail.attachments.size(), 2u) << entry.path();
        EXPECT_EQ(mail.attachments[1].fileName, "Quarterly Report.pdf");
        const fs::path copy = work.path() / ("sent " + entry.path().filename().string() + ".pdf");
        test::WriteBytes(copy, mail.attachments[1].bytes);
        EXPECT_EQ(test::PdfPageCount(copy), 1);
        EXPECT_NE(test::PdfText(copy).find("The figures of the quarter."), std::string::npos);
    }
    EXPECT_TRUE(fs::is_empty(files::TemporaryFolderFromEnvironment()));
}

}  // namespace
}  // namespace pw
