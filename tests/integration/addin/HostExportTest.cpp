// The main job end to end: the simulated Outlook registers and loads the real add-in library, the
// sample mail is selected and its PDF export clicked on the ribbon, and the real executable writes the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

class HostExportTest : public testing::Test {
protected:
    HostExportTest() {
        fs::create_directories(profile);
        fs::create_directories(tmp);
        fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
    }

    // The host on the test's profile, or on another one.
    test::ToolResult Host(std::vector<std::string> args) const { return HostOn(profile, std::move(args)); }
    test::ToolResult HostOn(const fs::path& on, std::vector<std::string> args) const {
        args.insert(args.begin(), {"--profile", on.string()});
        return test::RunTool(PW_OUTLOOKHOST, args, {"PARCHWISE_PROFILE=" + on.string(), "TMPDIR=" + tmp.string()});
    }

    // Puts the fixture mail in the inbox and exports the mail of `subject` to `pdf` from the ribbon,
    // as a user does: the run ends without a message box and writes the PDF.
    void ExportFixtureFromRibbon(const std::string& fixture, const std::string& subject, const fs::path& pdf) const {
        fs::copy_file(fs::path(PW_TEST_DATA) / "items" / fixture,
                      profile / "Stores" / "Mailbox - Sample" / "Inbox" / fixture);
        const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
        ASSERT_EQ(registered.exitCode, 0) << registered.output;
        const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", subject, "--click",
                               "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::exists(pdf)) << run.output;
    }

    test::ScopedTempDir work;
    fs::path profile = work.path() / "profile";
    fs::path tmp = work.path() / "tmp";
};

TEST_F(HostExportTest, TheSelectedMailExportedFromTheRibbonBecomesAPdfWithItsPicture) {
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    const fs::path pdf = work.path() / "Sample Mail.pdf";
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures", "--click",
                           "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Loaded add-in Parchwise.QLXFileExporter"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> " + pdf.string()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;

    ASSERT_TRUE(fs::exists(pdf)) << run.output;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
    EXPECT_NE(text.find("Sales grew by 12"), std::string::npos) << text;
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
}

// The sample mail's one attachment is the picture its body shows. With attachments saved beside the
// export and inline pictures left out, the attachments folder is there all the same, empty; the run,
// told of the empty folder the attachments were to become PDFs from, converts the mail as ever and
// leaves nothing of it behind.
TEST_F(HostExportTest, AMailWithNothingToSaveStillGetsItsAttachmentsFolderBesideThePdf) {
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    const auto settings =
        Host({"--folder", "Mailbox - Sample/Inbox", "--click", "cmdSettingsMail", "--answer", "click=chkOutputAttachments",
              "--answer", "click=chkExcludeInlineImages", "--answer", "click=cmdSave"});
    ASSERT_EQ(settings.exitCode, 0) << settings.output;

    const fs::path exports = work.path() / "Exports";
    fs::create_directories(exports);
    const fs::path pdf = exports / "Sample Mail.pdf";
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures", "--click",
                           "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;

    EXPECT_EQ(test::FilesIn(exports), (std::set<std::string>{"Sample Mail.pdf", "Sample Mail_Attachments"}))
        << run.output;
    EXPECT_TRUE(fs::is_empty(exports / "Sample Mail_Attachments"));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_NE(test::PdfText(pdf).find("Sales grew by 12"), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// Outlook 2007 has no ribbon on its main window: the add-in's command bar is the way in.
TEST_F(HostExportTest, UnderOutlook2007ARowOfTheBarsExportPopupMakesThePdf) {
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    const fs::path pdf = work.path() / "From the bar.pdf";
    const auto run = Host({"--version", "12.0.0.6423", "--wait", "--folder", "Mailbox - Sample/Inbox", "--select",
                           "Quarterly figures", "--bar", "--click", "Export.../As Adobe Portable document (*.pdf)",
                           "--answer", "file=" + pdf.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Command bar \"Parchwise\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Click Export.../As Adobe Portable document (*.pdf) on the bar"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Message box"), std::string::npos) << run.output;

    ASSERT_TRUE(fs::exists(pdf)) << run.output;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
    EXPECT_NE(text.find("Sales grew by 12"), std::string::npos) << text;
    EXPECT_EQ(test::PdfImageCount(pdf), 1);
}

TEST_F(HostExportTest, TheMainJobRunTwiceFromACheckoutInTheTemporaryFolderLeavesTheCheckoutClean) {
    // A checkout as a user clones it into /tmp: the sample store, the script, what git ignores.
    const fs::path checkout = tmp / "parchwise";
    const fs::path source = fs::path(PW_SAMPLES).parent_path();
    fs::create_directories(checkout / "scripts");
    fs::copy(source / "samples", checkout / "samples", fs::copy_options::recursive);
    fs::copy_file(source / "scripts" / "export-sample", checkout / "scripts" / "export-sample");
    fs::copy_file(source / ".gitignore", checkout / ".gitignore");
    const auto git = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-C", checkout.string(), "-c", "user.name=Test", "-c",
                                             "user.email=test@example.org"});
        const test::ToolResult result = test::RunTool("git", arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    };
    git({"init", "-q"});
    git({"add", "-A"});
    git({"commit", "-q", "-m", "checkout"});

    // What scripts/export-sample runs once it has built the programs, from the checkout's root.
    const fs::path out = checkout / "out";
    const fs::path sampleProfile = out / "profile";
    const fs::path pdf = out / "Sample Mail.pdf";
    for (int run = 0; run < 2; ++run) {
        fs::create_directories(sampleProfile);
        fs::copy(checkout / "samples" / "profile" / "Stores", sampleProfile / "Stores",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto registered = HostOn(sampleProfile, {"--register", PW_ADDIN_LIBRARY});
        ASSERT_EQ(registered.exitCode, 0) << registered.output;
        const auto exported = HostOn(sampleProfile, {"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures",
                                    "--click", "dnExportPopupMail/cmdExportPDF", "--answer", "file=" + pdf.string(),
                                    "--answer", "yes"});
        ASSERT_EQ(exported.exitCode, 0) << exported.output;
        ASSERT_TRUE(fs::exists(pdf)) << "run " << run << "\n" << exported.output;
        EXPECT_EQ(test::PdfImageCount(pdf), 1) << "run " << run;
    }

    EXPECT_EQ(git({"status", "--porcelain", "--ignored=no"}), "");
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

TEST_F(HostExportTest, SelectedMailsBatchExportedFromTheRibbonBecomeAPdfEachUnderTheirSubjects) {
    // A second mail beside the sample, as a phone sends it: an encoded subject, plain text.
    std::ofstream(profile / "Stores" / "Mailbox - Sample" / "Inbox" / "Party.eml", std::ios::binary)
        << "From: Carol Example <carol@example.org>\r\n"
           "To: Bob Example <bob@example.org>\r\n"
           "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe_aus_K=C3=B6ln?=\r\n"
           "Date: Thu, 6 Mar 2025 18:02:00 +0100\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n"
           "\r\n"
           "See you at the party tonight.\r\n";
    // And an invitation from a web calendar, whose page carries meta elements the office must not see.
    fs::copy_file(fs::path(PW_TEST_DATA) / "items" / "Team offsite.eml",
                  profile / "Stores" / "Mailbox - Sample" / "Inbox" / "Team offsite.eml");
    const std::string invitation =
        "Invitation: Team offsite @ Tue May 14, 2024 9am - 5pm (CEST) (anna.berg@example.org)";
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;

    const fs::path out = work.path() / "Exports";
    fs::create_directories(out);
    const auto run = Host({"--wait", "--folder", "Mailbox - Sample/Inbox", "--select", "Quarterly figures", "--select",
                           "Grüße aus Köln", "--select", invitation, "--click", "dnExportPopupMail/cmdExportPDF_multi",
                           "--answer", "click=cmdBrowse", "--answer", "folder=" + out.string(), "--answer",
                           "click=optDocumentName(1)", "--answer", "click=cmdProcess"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Form \"Batch Export\""), std::string::npos) << run.output;

    const fs::path quarterly = out / "Quarterly figures.pdf", party = out / "Grüße aus Köln.pdf";
    ASSERT_TRUE(fs::exists(quarterly)) << run.output;
    ASSERT_TRUE(fs::exists(party)) << run.output;
    EXPECT_NE(test::PdfText(quarterly).find("Sales grew by 12"), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(quarterly), 1);
    EXPECT_NE(test::PdfText(party).find("See you at the party tonight."), std::string::npos);
    fs::path offsite;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().filename().string().starts_with("Invitation")) offsite = entry.path();
    ASSERT_EQ(offsite.extension(), ".pdf") << run.output;
    const std::string offsiteText = test::PdfText(offsite);
    EXPECT_NE(offsiteText.find("Boathouse, Lakeside Road 4"), std::string::npos) << offsiteText;
    EXPECT_NE(offsiteText.find("plan the second half of the year."), std::string::npos) << offsiteText;
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// Labelled "koi8_r" in the subject's and names' encoded words and in both versions of the body, as
// the Encoding Standard's table of labels knows it: every text of the mail reads in the PDF.
TEST_F(HostExportTest, AMailLabelledKoi8RExportedFromTheRibbonShowsEveryText) {
    const std::string subject = "Программа семинара 14 марта";
    const fs::path pdf = work.path() / "Seminar.pdf";
    ExportFixtureFromRibbon("Seminar programme in KOI8-R.eml", subject, pdf);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = test::PdfText(pdf);
    const std::vector<std::string> texts = {
        "From:", "Ольга Смирнова", "To:", "Иван Петров", "Subject:", subject, "Здравствуйте, Иван!",
        "Высылаю программу семинара", "Время", "Событие", "10:00", "Открытие семинара", "11:30",
        "Доклад «Новые тарифы»", "13:00", "Обед", "С уважением,"};
    for (const std::string& shown : texts)
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    // Nothing of it read as Latin-1.
    EXPECT_EQ(text.find("\xC3\xB0"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xC3\x90"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// A list's HTML digest of 55 mails, each mail's own fonts left open as its program wrote them, so
// that the page nests deeper with every mail: the PDF holds the table of contents, the first, a
// middle and the last mail, and the list's footer.
TEST_F(HostExportTest, ALongDigestOfAMailingListExportedFromTheRibbonShowsEveryMail) {
    const std::string subject = "[allotments] Digest Number 1287";
    const fs::path pdf = work.path() / "Digest.pdf";
    ExportFixtureFromRibbon("Allotments digest 1287.eml", subject, pdf);
    ASSERT_TRUE(fs::exists(pdf));
    // Read as running text: a sentence may wrap at any of its spaces.
    std::string text;
    for (const char c : test::PdfText(pdf)) {
        const bool blank = c == ' ' || c == '\n' || c == '\f';
        if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
    }
    const std::vector<std::string> texts = {
        "Subject:", subject, "Allotment Gardeners of Eastfield", "Topics in this digest:",
        // The table of contents: its first, a middle and its last entry.
        "Frost dates for the north field", "Plot 14 is free from April", "Re: Raised beds for the accessible plot",
        // The first mail.
        "Posted by: \"Dana Whitfield\"", "Message 1 of the digest, written by Dana Whitfield, ends here.",
        // A mail from the middle.
        "Posted by: \"Søren Østergaard\"", "Message 28 of the digest, written by Søren Østergaard, ends here.",
        // The last mail and the list's footer after it.
        "Posted by: \"Pieter de Vries\"", "Message 55 of the digest, written by Pieter de Vries, ends here.",
        "Insect mesh over the leeks from May to September", "You are receiving this digest because"};
    for (const std::string& shown : texts)
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    for (int mail = 1; mail <= 55; ++mail)
        EXPECT_NE(text.find("Message " + std::to_string(mail) + " of the digest"), std::string::npos) << mail;
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// Linux lets a folder's name hold any byte: one made under a Latin-1 locale holds "\xe9" for its
// "e" with an accent, which is not UTF-8. A merge and a batch export hand the executable a job file
// naming it, and write their documents there as a single export does.
TEST_F(HostExportTest, AMergeAndABatchExportIntoAFolderWhoseNameIsNotUtf8WriteTheirDocumentsThere) {
    fs::copy_file(fs::path(PW_TEST_DATA) / "items" / "Sailings this week.eml",
                  profile / "Stores" / "Mailbox - Sample" / "Inbox" / "Sailings this week.eml");
    const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
    ASSERT_EQ(registered.exitCode, 0) << registered.output;
    const fs::path out = work.path() / "Caf\xe9 Exports";
    fs::create_directories(out);
    const std::vector<std::string> selection{"--wait", "--folder", "Mailbox - Sample/Inbox", "--select",
                                             "Quarterly figures", "--select", "Sailings this week"};
    const auto withSelection = [&](std::vector<std::string> args) {
        args.insert(args.begin(), selection.begin(), selection.end());
        return Host(args);
    };

    const auto merged = withSelection({"--click", "dnExportPopupMail/cmdExportMergeAllPDF", "--answer",
                                       "file=" + (out / "All mails").string()});
    ASSERT_EQ(merged.exitCode, 0) << merged.output;
    EXPECT_EQ(merged.output.find("Message box"), std::string::npos) << merged.output;
    const fs::path all = out / "All mails.pdf";
    ASSERT_TRUE(fs::exists(all)) << merged.output;
    EXPECT_EQ(test::PdfPageCount(all), 2);
    const std::string allText = test::PdfText(all);
    EXPECT_NE(allText.find("Sales grew by 12"), std::string::npos) << allText;
    EXPECT_NE(allText.find("sailings from Eastport"), std::string::npos) << allText;
    EXPECT_EQ(test::PdfImageCount(all), 1);

    const auto batch = withSelection({"--click", "dnExportPopupMail/cmdExportPDF_multi", "--answer", "click=cmdBrowse",
                                      "--answer", "folder=" + out.string(), "--answer", "click=optDocumentName(1)",
                                      "--answer", "click=cmdProcess"});
    ASSERT_EQ(batch.exitCode, 0) << batch.output;
    EXPECT_EQ(batch.output.find("Message box"), std::string::npos) << batch.output;
    const fs::path quarterly = out / "Quarterly figures.pdf", sailings = out / "Sailings this week.pdf";
    ASSERT_TRUE(fs::exists(quarterly)) << batch.output;
    ASSERT_TRUE(fs::exists(sailings)) << batch.output;
    EXPECT_NE(test::PdfText(quarterly).find("Sales grew by 12"), std::string::npos);
    EXPECT_EQ(test::PdfImageCount(quarterly), 1);
    EXPECT_NE(test::PdfText(sailings).find("sailings from Eastport"), std::string::npos);
    // The pages, job files and converted documents went with the runs.
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

TEST_F(HostExportTest, TheLibraryExportsOnlyTheFourEntryPoints) {
    const auto symbols = test::RunTool("nm", {"-D", "--defined-only", PW_ADDIN_LIBRARY});
    ASSERT_EQ(symbols.exitCode, 0) << symbols.output;
    std::string names;
    std::size_t start = 0;
    while (start < symbols.output.size()) {
        const auto end = symbols.output.find('\n', start);
        const std::string line = symbols.output.substr(start, end - start);
        names += line.substr(line.rfind(' ') + 1) + " ";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EXPECT_EQ(names, "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer ");
}

}  // namespace
}  // namespace pw
