#include <gtest/gtest.h>

#include <fstream>

#include "export/AutomaticExport.h"
#include "export/FolderMonitoring.h"
#include "export/MonitoringFolders.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";
constexpr const char* kCarlsInbox = "\\\\Mailbox - Carl Dane\\Inbox";

// Automatic export with a simulated Outlook: records are put into the settings' list, the folders
// hooked, and mail delivered into them; the fake launcher shows what was handed to the executable.
class AutomaticExportTest : public test::ExportBed {
protected:
    AutomaticExportTest() {
        fs::create_directories(Out());
        settings().objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
        fs::create_directories(profile.path() / "Stores" / "Mailbox - Carl Dane" / "Inbox");
        fs::create_directories(profile.path() / "Stores" / kInbox / "Orders");
        StartOutlook();
    }

    fs::path Out() const { return temp.path() / "Auto Out"; }

    cMonitoredFolder Record(const std::string& folder, std::int16_t format = 0, std::int16_t scheme = 4) const {
        cMonitoredFolder record;
        record.strFolderPath = folder;
        record.strDestinationFolder = Out().string() + "/";
        record.intDocumentFormat = format;
        record.intNamingScheme = scheme;
        return record;
    }
    void Monitor(const cMonitoredFolder& record) {
        settings().objMonitoredFolders->dicList.Add(record.strFolderPath, std::make_shared<cMonitoredFolder>(record));
    }
    std::shared_ptr<outlook::Item> Arrive(const std::string& subject, const std::string& folder = kInboxPath) {
        std::string text = test::ItemText("IPM.Note", subject);
        for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
        return sim->Deliver(folder, text);
    }

    // A command line's path with its "[WS]" marks back as spaces.
    static std::string Unmarked(std::string token) {
        for (auto at = token.find("[WS]"); at != std::string::npos; at = token.find("[WS]", at + 1))
            token.replace(at, 4, " ");
        return token;
    }

    // The executable's starts: destination and format of each.
    struct Start {
        std::string destination;
        std::string format;
        bool operator==(const Start&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Start& s) { return os << s.destination << " " << s.format; }
    };
    std::vector<Start> Starts() const {
        std::vector<Start> starts;
        for (const auto& call : launcher->calls_) {
            if (call.kind == "Spawn" && call.program == own.file("QLXParchwise") && call.args.size() >= 3)
                starts.push_back({Unmarked(call.args[1]), call.args[2]});
        }
        return starts;
    }
    Start To(const std::string& name, const std::string& format = "17") const { return {(Out() / name).string(), format}; }

    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(AutomaticExportTest, ANewItemIsExportedByItsFoldersRecordWithoutADialog) {
    Monitor(Record(kInboxPath, 2, 4));
    subMonitorFolders(so);
    Arrive("Q3: plan?");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Q3- plan", "0")});
    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

TEST_F(AutomaticExportTest, AnItemOfAFolderWithoutARecordIsPassedOver) {
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    ProcessItemToDocument(so, Arrive("Order 4712", std::string(kInboxPath) + "\\Orders"));
    EXPECT_TRUE(Starts().empty());
    EXPECT_FALSE(reported());
}

TEST_F(AutomaticExportTest, TwoRecordsOfOneFolderHookItOnceAndTheFirstRecordGoverns) {
    // A mailbox record whose Inbox is the folder of the record before it.
    Monitor(Record(kInboxPath, 0, 4));
    auto mailbox = Record("Anna Berg", 2, 4);
    mailbox.blnMailbox = true;
    Monitor(mailbox);
    subMonitorFolders(so);
    ASSERT_TRUE(so.colMonitoringFolders);
    EXPECT_EQ(so.colMonitoringFolders->Keys(), std::vector<std::string>{kInboxPath});
    Arrive("Report");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Report", "17")});
}

TEST_F(AutomaticExportTest, AnItemInAMonitoredMailboxIsExportedByTheMailboxRecord) {
    Monitor(Record(kInboxPath, 0, 4));
    auto mailbox = Record("Carl Dane", 3, 4);
    mailbox.blnMailbox = true;
    Monitor(mailbox);
    subMonitorFolders(so);
    EXPECT_EQ(so.colMonitoringFolders->Keys(), (std::vector<std::string>{kInboxPath, kCarlsInbox}));
    Arrive("Ticket 13", kCarlsInbox);
    EXPECT_EQ(Starts(), std::vector<Start>{To("Ticket 13", "16")});
}

TEST_F(AutomaticExportTest, AFolderThatCannotBeFoundIsSkippedSilently) {
    Monitor(Record("\\\\Mailbox - Anna Berg\\Archive"));
    auto nobody = Record("Nobody Here");
    nobody.blnMailbox = true;
    Monitor(nobody);
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    EXPECT_EQ(so.colMonitoringFolders->Keys(), std::vector<std::string>{kInboxPath});
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

TEST_F(AutomaticExportTest, ARecordRemovedButNotSavedStillGovernsUntilTheListIsSaved) {
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    // What the automation form edits: a copy of the list, the settings' own list untouched.
    auto copy = std::make_shared<cMonitoredFolders>(so);
    copy->FromString(settings().objMonitoredFolders->ToString());
    copy->dicList.Remove(kInboxPath);
    Arrive("Before saving");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Before saving")});
    settings().objMonitoredFolders = copy;
    RefreshMonitorMailFolders(so);
    EXPECT_FALSE(so.colMonitoringFolders);
    Arrive("After saving");
    EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(AutomaticExportTest, RefreshingHooksTheSavedListAfresh) {
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    auto mailbox = Record("Carl Dane");
    mailbox.blnMailbox = true;
    Monitor(mailbox);
    RefreshMonitorMailFolders(so);
    EXPECT_EQ(so.colMonitoringFolders->Keys(), (std::vector<std::string>{kInboxPath, kCarlsInbox}));
    Arrive("Once");
    EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(AutomaticExportTest, AnExistingDocumentGetsANumberedNameThatIsTestedAgain) {
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    Write(Out() / "Report.pdf", "old");
    Write(Out() / "Report_12345.pdf", "older");
    Draw({{12345, test::kHtmlNumber}, {23456, test::kHtmlNumber}, {20001, test::kHtmlNumber}});
    Arrive("Report");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Report_23456")});
}

TEST_F(AutomaticExportTest, WithOverwriteTheOldDocumentStaysUntilTheNewOneIsWritten) {
    auto record = Record(kInboxPath);
    record.blnOverwrite = 1;
    Monitor(record);
    subMonitorFolders(so);
    Write(Out() / "Report.pdf", "the user's old document");
    Arrive("Report");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Report")});
    // The executable writes the new document over it; should it fail, the old one is still there.
    EXPECT_EQ(Read(Out() / "Report.pdf"), "the user's old document");
}

struct ReplaceCase {
    const char* name;
    bool overwrite;
    bool existing;            // a read-only Report.pdf lies in the destination folder
    const char* destination;  // the name handed over
    bool replaceReadOnly;     // the line asks for the document there to be replaced, read-only or not
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << std::boolalpha << "overwrite=" << c.overwrite << " existing=" << c.existing;
}

class ReplacedDocumentTest : public AutomaticExportTest, public testing::WithParamInterface<ReplaceCase> {};

// Only where the folder's setting replaces an existing document is the executable told to replace it
// even when it is marked read-only; the add-in itself leaves it as it is.
TEST_P(ReplacedDocumentTest, TheExecutableIsToldToReplaceOnlyTheDocumentTheSettingReplaces) {
    const auto& c = GetParam();
    auto record = Record(kInboxPath);
    record.blnOverwrite = c.overwrite ? 1 : 0;
    Monitor(record);
    subMonitorFolders(so);
    const fs::path old = Out() / "Report.pdf";
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    if (c.existing) {
        Write(old, "the user's old document");
        fs::permissions(old, readOnly);
    }
    Draw({{20001, test::kHtmlNumber}, {34567, test::kHtmlNumber}});
    Arrive("Report");

    std::vector<std::vector<std::string>> lines;
    for (const auto& call : launcher->calls_)
        if (call.kind == "Spawn" && call.program == own.file("QLXParchwise")) lines.push_back(call.args);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Unmarked(lines[0][1]), (Out() / c.destination).string());
    // The attachment folder keeps its place; the request comes after it.
    if (c.replaceReadOnly) {
        EXPECT_EQ(std::vector<std::string>(lines[0].begin() + 4, lines[0].end()), (std::vector<std::string>{"", "-1"}));
    } else {
        EXPECT_EQ(lines[0].size(), 5u);
    }
    if (c.existing) {
        EXPECT_EQ(Read(old), "the user's old document");
        EXPECT_EQ(fs::status(old).permissions() & fs::perms::all, readOnly);
    }
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(Records, ReplacedDocumentTest,
                         testing::Values(ReplaceCase{"OverwriteAReadOnlyDocument", true, true, "Report", true},
                                         ReplaceCase{"OverwriteWithNothingThere", true, false, "Report", false},
                                         ReplaceCase{"KeepAReadOnlyDocument", false, true, "Report_20001", false}),
                         ::pw::test::CaseName());

TEST_F(AutomaticExportTest, TwoItemsOfOneNameAtOnceNeverShareADocument) {
    auto record = Record(kInboxPath);
    record.blnOverwrite = 1;
    Monitor(record);
    subMonitorFolders(so);
    Draw({{20001, test::kHtmlNumber}, {34567, test::kHtmlNumber}, {20002, test::kHtmlNumber}, {20003, test::kHtmlNumber}});
    Arrive("Report");
    Arrive("Report");
    // The first document is written: a later item of the name may replace it, as overwriting says.
    Write(Out() / "Report.pdf", "first");
    Arrive("Report");
    EXPECT_EQ(Starts(), (std::vector<Start>{To("Report"), To("Report_34567"), To("Report")}));
}

TEST_F(AutomaticExportTest, AnOutputThatWasNotHandedOverIsFreeAgain) {
    Monitor(Record(kInboxPath));
    subMonitorFolders(so);
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    Arrive("Report");
    Arrive("Report");
    EXPECT_EQ(Starts(), std::vector<Start>{To("Report")});
}

// The first item's executable ended without writing its document (its conversion failed): the name
// is free again, so a later item of the name is written under it, not under a numbered one.
TEST_F(AutomaticExportTest, AnOutputWhoseExecutableEndedWithoutWritingItIsFreeAgain) {
    RecordStarts();
    auto record = Record(kInboxPath);
    record.blnOverwrite = 1;
    Monitor(record);
    subMonitorFolders(so);
    Draw({{20001, test::kHtmlNumber}, {34567, test::kHtmlNumber}, {20002, test::kHtmlNumber},
          {20003, test::kHtmlNumber}});
    launcher->hung_ = {4242};  // still converting
    Arrive("Report");
    Arrive("Report");
    launcher->hung_.clear();
    Arrive("Report");
    EXPECT_EQ(Starts(), (std::vector<Start>{To("Report"), To("Report_34567"), To("Report")}));
    EXPECT_FALSE(fs::exists(Out() / "Report.pdf"));
}

// An item whose subject cannot be read: its name cannot be made.
class UnreadableItem final : public outlook::Item {
public:
    explicit UnreadableItem(std::shared_ptr<outlook::Folder> folder) : folder_(std::move(folder)) {}
    std::string MessageClass() const override { return "IPM.Note"; }
    std::string Subject() const override { throw Err(-2147467259, "The operation failed.", "Microsoft Outlook"); }
    std::shared_ptr<outlook::Folder> Parent() const override { return folder_; }
    std::shared_ptr<outlook::Attachments> Attachments() override { return nullptr; }
    std::chrono::sys_seconds ReceivedTime() const override { return outlook::kNoDate; }
    void SaveAs(const std::string& path, int) override { std::ofstream(path) << "<html><body>x</body></html>"; }

private:
    std::shared_ptr<outlook::Folder> folder_;
};

TEST_F(AutomaticExportTest, ANameThatCannotBeMadeFallsBackToTheCleanersNumberNeverToABareExtension) {
    Monitor(Record(kInboxPath));
    Draw({{654321, test::kSixDigits}, {20001, test::kHtmlNumber}});
    auto inbox = so.objNameSpace->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox");
    ProcessItemToDocument(so, std::make_shared<UnreadableItem>(inbox));
    EXPECT_EQ(Starts(), std::vector<Start>{To("654321")});
    expectReport("mMain.GetDocumentName", -2147467259);
}

}  // namespace
}  // namespace pw
