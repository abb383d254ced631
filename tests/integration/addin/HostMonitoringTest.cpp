// Automatic export end to end: the monitored folder is chosen in the automation form through the
// simulated Outlook, and a later Outlook exports mail that arrives in it through the real executable.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInbox = "Mailbox - Sample/Inbox";

// As a web shop's mailer sends it: encoded subject and sender, a plain and an HTML alternative.
constexpr const char* kShippingMail =
    "From: =?UTF-8?Q?J=C3=BCrgen_M=C3=BCller?= <versand@shop.example>\r\n"
    "To: Sample User <sample@example.org>\r\n"
    "Subject: =?UTF-8?Q?Versandbest=C3=A4tigung_Bestellung_4711?=\r\n"
    "Date: Wed, 5 Mar 2025 08:30:00 +0100\r\n"
    "Message-ID: <4711-versand@shop.example>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/alternative; boundary=\"b1\"\r\n"
    "\r\n"
    "--b1\r\n"
    "Content-Type: text/plain; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Ihre Bestellung 4711 ist unterwegs. Gr=C3=BC=C3=9Fe\r\n"
    "--b1\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "<html><body><p>Ihre Bestellung 4711 ist unterwegs.</p><p>Gr=C3=BC=C3=9Fe</p></body></html>\r\n"
    "--b1--\r\n";

class HostMonitoringTest : public testing::Test {
protected:
    HostMonitoringTest() {
        fs::create_directories(profile);
        fs::create_directories(tmp);
        fs::create_directories(out);
        fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
        const auto registered = Host({"--register", PW_ADDIN_LIBRARY});
        EXPECT_EQ(registered.exitCode, 0) << registered.output;
    }

    std::vector<std::string> WithProfile(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--profile", profile.string()});
        return args;
    }
    std::vector<std::string> Environment() const {
        return {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string()};
    }
    test::ToolResult Host(std::vector<std::string> args) const {
        return test::RunTool(PW_OUTLOOKHOST, WithProfile(std::move(args)), Environment());
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The user picks the inbox and the destination in the automation form, clicks what `choices`
    // name (the naming scheme, the overwrite box), adds the folder and saves; the host's output.
    std::string MonitorTheInbox(const std::vector<std::string>& choices) const {
        std::vector<std::string> args{"--folder", kInbox, "--click", "cmdAutomationMail", "--answer",
                                      "click=cmdPickFolder", "--answer", "outlook-folder=\\\\Mailbox - Sample\\Inbox",
                                      "--answer", "click=cmdBrowseFolder", "--answer", "folder=" + out.string()};
        for (const std::string& choice : choices) args.insert(args.end(), {"--answer", "click=" + choice});
        args.insert(args.end(), {"--answer", "click=cmdAddFolder", "--answer", "click=cmdSave"});
        const auto saved = Host(args);
        EXPECT_EQ(saved.exitCode, 0) << saved.output;
        return saved.output;
    }

    // Outlook started again watches the saved folder; the mail put into its store folder arrives
    // there. The host's output once it has ended.
    std::string DeliverWhileWatching(const std::string& mail) const {
        const fs::path log = work.path() / "host.log";
        test::ChildProcess host(PW_OUTLOOKHOST, WithProfile({"--wait", "--watch", "10"}), Environment(), log);
        EXPECT_TRUE(test::Eventually([&] { return Read(log).find("Watching the stores") != std::string::npos; }, 60s))
            << Read(log);
        const fs::path written = tmp / "arriving.eml";
        std::ofstream(written, std::ios::binary) << mail;
        fs::rename(written, profile / "Stores" / "Mailbox - Sample" / "Inbox" / "arriving.eml");
        EXPECT_EQ(host.Wait(), 0) << Read(log);
        return Read(log);
    }

    test::ScopedTempDir work;
    fs::path profile = work.path() / "profile";
    fs::path tmp = work.path() / "tmp";
    fs::path out = work.path() / "Exported mail";
};

TEST_F(HostMonitoringTest, AFolderChosenInTheAutomationFormHasItsNewMailExportedUnderItsNamingScheme) {
    // The user picks the inbox, a destination and "Subject + Sender Name", adds it and saves.
    const std::string saved = MonitorTheInbox({"optNaming(1)"});
    EXPECT_NE(saved.find("Form \"Automatic Export\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("-> click cmdSave\n"), std::string::npos) << saved;
    // The list shows the added folder under its columns, with its format's short name.
    EXPECT_NE(saved.find("  lvFolders (list view): columns \"Path\", \"Document Type\"; rows "
                         "\\\\Mailbox - Sample\\Inbox, PDF\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("Message box"), std::string::npos) << saved;

    const std::string output = DeliverWhileWatching(kShippingMail);
    EXPECT_NE(output.find("New mail in \\\\Mailbox - Sample\\Inbox: \"Versandbestätigung Bestellung 4711\""),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("Message box"), std::string::npos) << output;
    const fs::path pdf = out / "Versandbestätigung Bestellung 4711_Jürgen Müller.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << output;
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("Ihre Bestellung 4711 ist unterwegs."), std::string::npos) << text;
    EXPECT_NE(text.find("Grüße"), std::string::npos) << text;
    // The item's page and everything else of the hand-over went with the run.
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// The folder's setting replaces the document of an earlier item of the name: a document the user
// marked read-only is replaced too, once the new one is written, and keeps its mark.
TEST_F(HostMonitoringTest, WithOverwriteOnAReadOnlyDocumentOfTheNameIsReplaced) {
    const std::string saved = MonitorTheInbox({"optNaming(4)", "chkOverwrite"});
    EXPECT_EQ(saved.find("Message box"), std::string::npos) << saved;
    const fs::path pdf = out / "Versandbestätigung Bestellung 4711.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 last week's export";
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(pdf, readOnly);

    const std::string output = DeliverWhileWatching(kShippingMail);

    EXPECT_EQ(output.find("Message box"), std::string::npos) << output;
    EXPECT_EQ(test::FilesIn(out), std::set<std::string>{pdf.filename().string()}) << output;
    ASSERT_EQ(test::PdfPageCount(pdf), 1) << output;
    const std::string text = test::PdfText(pdf);
    EXPECT_NE(text.find("Ihre Bestellung 4711 ist unterwegs."), std::string::npos) << text;
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all, readOnly);
    EXPECT_TRUE(fs::is_empty(test::PrivateTempIn(tmp)));
}

// Outlook runs once per profile, so that a folder's new mail is exported once: a second Outlook says so
// and loads nothing, while the programs that compose mail through Outlook on that profile go on, and a
// killed Outlook keeps no later one out.
TEST_F(HostMonitoringTest, ASecondOutlookOnAProfileInUseExitsWithoutLoadingTheAddIn) {
    const fs::path log = work.path() / "first.log";
    test::ChildProcess first(PW_OUTLOOKHOST, WithProfile({"--watch", "300"}), Environment(), log);
    ASSERT_TRUE(test::Eventually([&] { return Read(log).find("Watching the stores") != std::string::npos; }, 60s))
        << Read(log);

    const auto second = Host({"--folder", kInbox, "--click", "cmdAutomationMail"});
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("Outlook did not start: Outlook is already running on the profile " +
                                 profile.string()),
              std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Loaded add-in"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Form"), std::string::npos) << second.output;

    // The executable forwards a document meanwhile: its mail is composed through Outlook on the profile.
    const auto forwarded =
        test::RunTool(PW_QLXPARCHWISE,
                      {test::EncodeSpaces(fs::path(PW_SAMPLES) / "mail.htm"), test::EncodeSpaces(out / "Sample"), "17", "-1"},
                      Environment());
    EXPECT_EQ(forwarded.exitCode, 0) << forwarded.output;
    EXPECT_TRUE(fs::exists(out / "Sample.pdf"));
    ASSERT_TRUE(fs::is_directory(profile / "Displayed")) << forwarded.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(profile / "Displayed"), fs::directory_iterator()), 1);

    first.Kill();
    EXPECT_NE(first.Wait(), 0);
    const auto after = Host({"--folder", kInbox});
    EXPECT_EQ(after.exitCode, 0) << after.output;
    EXPECT_NE(after.output.find("Loaded add-in"), std::string::npos) << after.output;
}

}  // namespace
}  // namespace pw
