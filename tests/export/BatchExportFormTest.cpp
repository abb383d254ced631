#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/AutomaticExport.h"
#include "export/BatchExportForm.h"
#include "export/FolderMonitoring.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/SpacePlaceholder.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";

// The batch-export form opened on a selection of the inbox, as the one-document-per-item commands
// open it; the test plays the user from the moment it shows.
class BatchExportFormTest : public test::ExportBed {
protected:
    BatchExportFormTest() {
        fs::create_directories(Out());
        settings().objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
    }

    fs::path Out() const { return temp.path() / "Batch Out"; }

    // Items of these subjects, selected in that order.
    void Select(const std::vector<std::string>& subjects) {
        for (std::size_t i = 0; i < subjects.size(); ++i)
            Put("item" + std::to_string(i) + ".eml", test::ItemText("IPM.Note", subjects[i]));
        StartOutlook();
        std::vector<std::shared_ptr<outlook::Item>> items;
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            auto inbox = so.objNameSpace->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox")->Items();
            items.push_back(inbox->Item(static_cast<int>(i) + 1));
        }
        sim->Select(items);
    }

    // Shows the form for the format as the opener does, and plays `user` on it.
    void Open(std::function<void(forms::Form&)> user, bool forward = false, std::int16_t format = 17) {
        responder.onForm(std::move(user));
        form.blnForward = forward;
        form.intDocumentFormat = format;
        form.subSetUI();
        form.Show(forms::ShowMode::Modal);
    }
    // The user's usual way: a destination, a naming scheme, Process.
    std::function<void(forms::Form&)> Process(const std::string& destination, const std::string& generic = {}) {
        return [this, destination, generic](forms::Form&) {
            responder.chooseFolder(destination);
            c("cmdBrowse").Click();
            if (generic.empty()) c("optDocumentName(1)").Click();
            else c("txtGenericName").Type(generic);
            c("cmdProcess").Click();
        };
    }
    forms::Control& c(const std::string& name) { return form.control(name); }

    // Runs `action` at the given turn of the message loop: the n-th yield of the form's loop.
    void AtTurn(int turn, std::function<void()> action) {
        sim->Post([this, turn, action] {
            if (turn == 1) action();
            else AtTurn(turn - 1, action);
        });
    }

    std::vector<std::string> StartedLines() const { return Started(); }
    std::string JobText() const {
        const auto lines = Started();
        if (lines.size() != 1) return {};
        return test::ReadAll(DecodeSpaces(launcher::SplitArguments(lines[0]).at(0)));
    }
    // The job's destinations, as names relative to the output folder when they lie there.
    std::vector<std::string> Destinations(const fs::path& folder) const {
        std::vector<std::string> names;
        const std::string job = JobText();
        const std::string open = "<DestinationFile>", close = "</DestinationFile>";
        for (auto at = job.find(open); at != std::string::npos; at = job.find(open, at + 1)) {
            const auto end = job.find(close, at);
            const fs::path destination = job.substr(at + open.size(), end - at - open.size());
            names.push_back(destination.parent_path() == folder ? destination.filename().string() : destination.string());
        }
        return names;
    }

    BatchExportForm form{so};
};

TEST_F(BatchExportFormTest, SubjectNamesNumberTheSecondOfOneNameWithoutRegardToCase) {
    Select({"Report", "report", "Memo"});
    Open(Process(Out().string()));
    EXPECT_THAT(Destinations(Out()), ElementsAre("Report", "report2", "Memo"));
    ASSERT_EQ(StartedLines().size(), 1u);
    EXPECT_TRUE(StartedLines()[0].ends_with(" 0"));
    EXPECT_EQ(launcher::SplitArguments(StartedLines()[0]).size(), 2u);
    EXPECT_NE(JobText().find("<Format>17</Format>"), std::string::npos);
    EXPECT_EQ(JobText().find("PDFFilePath"), std::string::npos);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(reported());
}

TEST_F(BatchExportFormTest, GenericNamesAreNumberedByPosition) {
    Select({"Report", "Report", "Memo"});
    Open(Process(Out().string(), "Mail"), false, 16);
    EXPECT_THAT(Destinations(Out()), ElementsAre("Mail1", "Mail2", "Mail3"));
    EXPECT_NE(JobText().find("<Format>16</Format>"), std::string::npos);
}

TEST_F(BatchExportFormTest, NamesEmptyAfterCleaningOrTakenAgainStillGetAFileOfTheirOwn) {
    Select({"A", "A3", "A", "???"});
    // Chosen with a trailing separator: the test for a used name builds its path as the output's.
    Open(Process(Out().string() + "/"));
    EXPECT_THAT(Destinations(Out()), ElementsAre("A", "A3", "A3_2", "Unnamed4"));
}

TEST_F(BatchExportFormTest, AnExistingDocumentIsSkippedUnlessOverwriteIsTicked) {
    Select({"One", "Two", "Three"});
    test::WriteAll(Out() / "Mail2.pdf", "old");
    Open(Process(Out().string(), "Mail"));
    EXPECT_THAT(Destinations(Out()), ElementsAre("Mail1", "Mail3"));
}

TEST_F(BatchExportFormTest, WithOverwriteTickedNothingIsSkipped) {
    Select({"One", "Two", "Three"});
    test::WriteAll(Out() / "Mail2.pdf", "old");
    Open([&](forms::Form& f) {
        c("chkOverwrite").Click();
        Process(Out().string(), "Mail")(f);
    });
    EXPECT_THAT(Destinations(Out()), ElementsAre("Mail1", "Mail2", "Mail3"));
}

struct WarningCase {
    const char* name;
    const char* destination;  // "{out}" for the output folder
    bool subject;
    const char* generic;
    const char* warning;
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << std::boolalpha << "destination=" << test::Quoted(c.destination) << " subject=" << c.subject
        << " generic=" << test::Quoted(c.generic) << " warning=" << test::Quoted(c.warning);
}

class BatchWarningTest : public BatchExportFormTest, public testing::WithParamInterface<WarningCase> {};

TEST_P(BatchWarningTest, AnInputMissingIsShownInTheFormWhichStaysOpen) {
    const auto& w = GetParam();
    Select({"Report", "Memo"});
    bool stayed = false;
    Open([&](forms::Form&) {
        const std::string destination = w.destination == std::string("{out}") ? Out().string() : w.destination;
        responder.chooseFolder(destination.empty() ? std::nullopt : std::optional<std::string>(destination));
        c("cmdBrowse").Click();
        if (w.subject) c("optDocumentName(1)").Click();
        c("txtGenericName").Type(w.generic);
        c("cmdProcess").Click();
        stayed = form.Loaded() && c("cmdProcess").Visible && c("txtGenericName").Enabled != w.subject;
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(c("lblWarning").Visible);
    EXPECT_EQ(c("lblWarning").Caption, w.warning);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_EQ(responder.folderRequests.at(0).title, "Select a destination folder");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BatchWarningTest,
    testing::Values(WarningCase{"BrowseCancelled", "", true, "", "Please specify a destination folder!"},
                    WarningCase{"FolderMissing", "/no/such/folder", true, "", "The selected folder is invalid!"},
                    WarningCase{"NoGenericName", "{out}", false, "", "Please input a generic name for all documents!"}),
    ::pw::test::CaseName());

TEST_F(BatchExportFormTest, ForwardingLeavesOutTheDestinationAndConvertsIntoTheTemporaryFolder) {
    Put("item9.eml", test::MailWithParts("Memo", {{"minutes.txt", "Minutes."}}));
    Select({"Report"});
    // The mail with an attachment joins the selection.
    auto inbox = so.objNameSpace->Folders()->Item("Mailbox - Anna Berg")->Folders()->Item("Inbox")->Items();
    sim->Select({inbox->Item(1), inbox->Item(2)});
    settings().intSaveAttachments = 1;
    // A file of the name another run left in the temporary folder: the item still goes, numbered.
    test::WriteAll(temp.path() / "Report.pdf", "another run's");
    bool laidOut = false;
    Open(
        [&](forms::Form&) {
            laidOut = !c("picDestination").Visible && !form.Shows(c("txtDestinationFolder")) &&
                      c("picCommon").Top == 120 && form.Height == 2600;
            c("optDocumentName(1)").Click();
            c("cmdProcess").Click();
        },
        true);
    EXPECT_TRUE(laidOut);
    EXPECT_THAT(Destinations(temp.path()), ElementsAre("Report1", "Memo"));
    ASSERT_EQ(StartedLines().size(), 1u);
    EXPECT_TRUE(StartedLines()[0].ends_with(" -1"));
    // Forwarded documents carry no attachments folder beside them: nothing is left behind.
    EXPECT_FALSE(fs::exists(temp.path() / "Memo_Attachments"));
}

TEST_F(BatchExportFormTest, ExportingLaysTheFormOutWithTheDestination) {
    form.subSetUI();
    EXPECT_TRUE(c("picDestination").Visible);
    EXPECT_EQ(form.Height, 3400);
    EXPECT_EQ(form.Caption, "Batch Export");
    EXPECT_EQ(c("lblGeneric").Caption, "Generic1.pdf, Generic2.pdf.....");
    EXPECT_FALSE(c("cmdCancel").Visible);
    EXPECT_FALSE(c("pb").Visible);
}

TEST_F(BatchExportFormTest, CancelPressedDuringTheSecondItemIsHandledAtTheNextYield) {
    Select({"One", "Two", "Three", "Four", "Five"});
    std::vector<bool> processHidden;
    AtTurn(3, [&] {
        c("cmdCancel").Click();
        // A second click, and one where Process was: neither starts anything.
        c("cmdCancel").Click();
        c("cmdProcess").Click();
        processHidden.push_back(!c("cmdProcess").Visible);
    });
    Open(Process(Out().string(), "Mail"));
    EXPECT_THAT(Destinations(Out()), ElementsAre("Mail1", "Mail2", "Mail3"));
    EXPECT_THAT(processHidden, ElementsAre(true));
    EXPECT_EQ(StartedLines().size(), 1u);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(BatchExportFormTest, TheCloseBoxDuringTheRunWaitsUntilTheLoopHasEnded) {
    Select({"One", "Two", "Three"});
    bool loadedAfterPress = false;
    AtTurn(2, [&] {
        form.PressCloseBox();
        loadedAfterPress = form.Loaded();
    });
    Open(Process(Out().string(), "Mail"));
    EXPECT_TRUE(loadedAfterPress);
    EXPECT_THAT(Destinations(Out()), ElementsAre("Mail1", "Mail2"));
    EXPECT_FALSE(form.Loaded());
}

TEST_F(BatchExportFormTest, OutlookQuittingDuringAYieldEndsTheRunWithoutTouchingWhatWasReleased) {
    Select({"One", "Two", "Three"});
    AtTurn(2, [&] {
        // What the add-in's shutdown does when Outlook quits: objects released, every form unloaded.
        so.objOutlookApp.reset();
        so.objNameSpace.reset();
        so.objSettings.reset();
        so.objFSO.reset();
        runtime.UnloadAll();
    });
    Open(Process(Out().string(), "Mail"));
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_FALSE(so.objFSO);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(reported());
}

TEST_F(BatchExportFormTest, AnItemArrivingDuringAYieldIsExportedAndTheBatchGoesOn) {
    Select({"One", "Two", "Three"});
    auto record = std::make_shared<cMonitoredFolder>();
    record->strFolderPath = kInboxPath;
    record->strDestinationFolder = (temp.path() / "auto").string();
    record->intNamingScheme = 4;
    settings().objMonitoredFolders->dicList.Add(kInboxPath, record);
    subMonitorFolders(so);
    sim->DeliverLater(kInboxPath, test::ItemText("IPM.Note", "Arrived"));
    Open(Process(Out().string(), "Mail"));
    const auto lines = Started();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("auto/Arrived 17"), std::string::npos) << lines[0];
    EXPECT_EQ(launcher::SplitArguments(lines[1]).size(), 2u);
    EXPECT_EQ(test::ReadAll(DecodeSpaces(launcher::SplitArguments(lines[1]).at(0))).find("Arrived"), std::string::npos);
}

TEST_F(BatchExportFormTest, AJobThatCannotBeSavedIsReportedAndTheFormStays) {
    Select({"One", "Two"});
    // The items' pages get names of their own; every job name the run then draws is taken.
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}, {54321, test::kHtmlNumber}});
    fs::create_directories(temp.path() / "54321.xml");
    bool stayed = false;
    Open([&](forms::Form& f) {
        Process(Out().string(), "Mail")(f);
        stayed = form.Loaded() && c("cmdProcess").Visible && c("cmdExit").Enabled && !c("pb").Visible;
        c("cmdExit").Click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_THAT(Started(), IsEmpty());
    expectReport("fBatchExport.cmdProcess_Click", errnum::FileAlreadyExists);
}

}  // namespace
}  // namespace pw
