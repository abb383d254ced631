#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Err.h"
#include "platform/scripting/ScriptingClasses.h"
#include "processing/AttachmentMergers.h"
#include "processing/CommandLine.h"
#include "processing/JobProcessing.h"
#include "processing/MainDocumentProcess.h"
#include "processing/OutlookAlertForm.h"
#include "processing/TemporaryFiles.h"
#include "shared/SinglePdfQueue.h"
#include "shared/SpawnRecorder.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DeadWriter.h"
#include "tests/support/JobXml.h"
#include "tests/support/ProcessingRunBed.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kConverting = "Your request for document processing is currently undergoing. Please wait...";
constexpr const char* kMerging = "Merging all documents. Please wait...";

class JobProcessingTest : public testing::Test, protected test::ProcessingRunBed {
protected:
    JobProcessingTest() {
        MakeDefaultSettings();
        word.version = "16.0.5000.1000";
        // Documents without pictures to embed.
        word.pictureFields = word.otherFields = word.linkedShapes = word.plainShapes = 0;
        fs::create_directories(output);
    }

    // What Word wrote for a source: a PDF of its name.
    static std::string Content(const std::string& sourceName) { return test::ScriptedWord::SavedContent(sourceName, 17); }
    // The file names of the sources Word opened, in order.
    std::vector<std::string> Opened() const { return FileNames(word.ArgumentsOf("Documents.Open")); }
    // The file names of the outputs Word wrote, in order.
    std::vector<std::string> Saved() const { return FileNames(word.written); }
    static std::vector<std::string> FileNames(const std::vector<std::string>& paths) {
        std::vector<std::string> names;
        for (const auto& path : paths) names.push_back(fs::path(path).filename().string());
        return names;
    }

    using Entry = test::JobEntry;

    // An item's HTML in the temporary folder, as the add-in leaves it.
    std::string Html(const std::string& name) {
        const auto path = temp.path() / name;
        test::WriteAll(path, "<html><body>" + name + "</body></html>");
        return path.string();
    }

    // A job file as the add-in writes it.
    std::string Job(const std::vector<Entry>& entries, const std::optional<std::string>& pdfFilePath) {
        const auto path = temp.path() / "54321.xml";
        test::WriteJob(path, entries, pdfFilePath);
        return path.string();
    }

    std::string WriteJob(const std::string& xml) {
        const auto path = temp.path() / "54321.xml";
        test::WriteAll(path, xml);
        return path.string();
    }

    // Three items whose outputs go to the temporary folder, as a merge job names them.
    std::vector<Entry> ThreeItems(const fs::path& folder) {
        fs::create_directories(folder);
        std::vector<Entry> entries;
        for (int i = 1; i <= 3; ++i) {
            entries.push_back({Html(std::to_string(i) + ".htm"), (folder / ("Documents_4711" + std::to_string(i))).string()});
        }
        return entries;
    }

    std::string Output(const fs::path& folder, int i) const {
        return (folder / ("Documents_4711" + std::to_string(i) + ".pdf")).string();
    }

    std::vector<std::string> ConvertingStates() const {
        std::vector<std::string> states;
        for (const auto& state : display->drawn) {
            if (state.message == kConverting)
                states.push_back(std::to_string(state.value) + "/" + std::to_string(state.max));
        }
        return states;
    }

    bool MergeNoticeDrawn() const {
        for (const auto& state : display->drawn) {
            if (state.message == kMerging && state.value == 98 && state.max == 100 && state.showsProgress) return true;
        }
        return false;
    }

    fs::path output = temp.path() / "My Output";
};

TEST_F(JobProcessingTest, AJobFileGivenByHandOutsideTheTemporaryFolderStays) {
    const fs::path job = out.path() / "my job.xml";
    test::WriteJob(job, {{Html("1.htm"), (output / "First").string()}});
    const std::string text = test::ReadAll(job);

    ProcessXML(run, job.string(), {});

    EXPECT_TRUE(fs::exists(output / "First.pdf"));
    EXPECT_EQ(test::ReadAll(job), text);
}

TEST_F(JobProcessingTest, EachEntrysAttachmentFolderIsTheRunsToRemoveEvenWhenItIsNotConverted) {
    const fs::path first = temp.path() / "1111111_Attachments";
    const fs::path second = temp.path() / "2222222_Attachments";
    for (const fs::path& folder : {first, second}) {
        fs::create_directory(folder);
        test::WriteAll(folder / "Scan.pdf", "%PDF");
    }
    // A forwarded batch converts no attachments; the folders the add-in made for them go all the same.
    const std::string job = Job({{Html("1.htm"), (output / "First").string(), first.string() + "/"},
                                 {Html("2.htm"), (output / "Second").string(), second.string() + "/"}},
                                std::nullopt);

    ProcessXML(run, job, {.forward = true});
    RemoveRunTemporaries(run);

    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(JobProcessingTest, ABatchLeavesEachOutputBesideItsDestinationWithOneWordForTheRun) {
    const std::string job = Job({{Html("1.htm"), (output / "First Mail").string()},
                                 {Html("2.htm"), (output / "Second Mail").string()},
                                 {Html("3.htm"), (output / "Third Mail").string()}},
                                std::nullopt);

    ProcessXML(run, job, {});

    EXPECT_THAT(Opened(), ElementsAre("1.htm", "2.htm", "3.htm"));
    EXPECT_EQ(word.instancesMade(), 1);
    EXPECT_EQ(test::ReadAll(output / "First Mail.pdf"), Content("1.htm"));
    EXPECT_TRUE(fs::exists(output / "Second Mail.pdf"));
    EXPECT_TRUE(fs::exists(output / "Third Mail.pdf"));
    EXPECT_FALSE(fs::exists(job));
    EXPECT_THAT(MergerStarts(), IsEmpty());
    EXPECT_EQ(outlookStarts, 0);
    EXPECT_THAT(responder.formsShown, IsEmpty());
    EXPECT_THAT(ConvertingStates(), ElementsAre("0/3", "1/3", "2/3"));
    EXPECT_EQ(run.fOutlookAlert, nullptr);
    EXPECT_TRUE(forms.loadedForms().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(JobProcessingTest, AForwardedBatchAttachesEveryOutputToOneMailShownAfterTheLast) {
    const std::string job = Job({{Html("1.htm"), (output / "First Mail").string()},
                                 {Html("2.htm"), (output / "Second Mail").string()}},
                                std::nullopt);
    word.onSave = [this](const std::string&) { EXPECT_THAT(DisplayedMails(), IsEmpty()); };

    ProcessXML(run, job, {.forward = true});

    EXPECT_FALSE(fs::exists(output / "First Mail.pdf"));
    EXPECT_FALSE(fs::exists(output / "Second Mail.pdf"));
    EXPECT_EQ(outlookStarts, 1);
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].attachments.size(), 2u);
    EXPECT_EQ(mails[0].attachments[0].fileName, "First Mail.pdf");
    EXPECT_EQ(mails[0].attachments[0].bytes, Content("1.htm"));
    EXPECT_EQ(mails[0].attachments[1].fileName, "Second Mail.pdf");
    EXPECT_THAT(MergerStarts(), IsEmpty());
    EXPECT_FALSE(fs::exists(job));
}

TEST_F(JobProcessingTest, AMergeWaitsFiveSecondsThenHandsTheListToTheMergerWithSpacesWritten) {
    const fs::path folder = temp.path() / "temp files";
    const std::string job = Job(ThreeItems(folder), (output / "Merged Mails").string());
    bool startedDuringTheWait = true, waitedUntilTheEnd = false;
    responder.onForm([&](forms::Form& notice) {
        forms.DoEvents();
        clock.advance(4999);
        forms.DoEvents();
        startedDuringTheWait = !MergerStarts().empty();
        clock.advance(1);
        forms.DoEvents();
        waitedUntilTheEnd = !notice.Loaded();
    });

    ProcessXML(run, job, {.merge = true});

    EXPECT_THAT(responder.formsShown, ElementsAre("fOutlookAlert"));
    EXPECT_FALSE(startedDuringTheWait);
    EXPECT_TRUE(waitedUntilTheEnd);
    EXPECT_TRUE(MergeNoticeDrawn());
    const auto starts = MergerStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, (own.path() / kMerger).string());
    const std::string list = Output(folder, 1) + "\r\n" + Output(folder, 2) + "\r\n" + Output(folder, 3);
    EXPECT_THAT(starts[0].args, ElementsAre(test::EncodeSpaces(list), test::EncodeSpaces((output / "Merged Mails.pdf").string()), "0", "0", "0"));
    EXPECT_NE(starts[0].args[0].find("temp[WS]files/Documents_47112.pdf\r\n"), std::string::npos);
    EXPECT_EQ(starts[0].args[0].find(' '), std::string::npos);
    // The merger reads them after this run has ended.
    EXPECT_TRUE(fs::exists(Output(folder, 3)));
    EXPECT_EQ(outlookStarts, 0);
    EXPECT_FALSE(fs::exists(job));
}

TEST_F(JobProcessingTest, AnAttachmentMergerThatHangsIsReportedAndTheRunEndsWithoutMerging) {
    const fs::path folder = temp.path() / "temp files";
    const std::string job = Job(ThreeItems(folder), (output / "Merged Mails").string());
    // An earlier entry's attachments went to a merger that never ends.
    run.startedPrograms = std::make_shared<SpawnRecorder>(launcher);
    run.attachmentMergers.push_back({Output(folder, 1), 4242, {}});
    launcher->hung_ = {4242};
    responder.onForm([&](forms::Form&) {
        clock.advance(5000);
        forms.DoEvents();
    });

    ProcessXML(run, job, {.merge = true});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("In Function: Main.ProcessXML\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("SheafBinder made no progress for 120 seconds adding the attachments to " +
                              Output(folder, 1) + " (process 4242) and was stopped"),
              std::string::npos)
        << reports[0];
    EXPECT_THAT(MergerStarts(), IsEmpty());
    EXPECT_FALSE(fs::exists(job));
}

// How the job's merger ended, and what the run reports of it.
struct MergerEndCase {
    const char* name;
    std::optional<launcher::ProgramEnd> end;  // nothing: doing nothing till the limit
    std::optional<std::string> report;       // nothing: no report
};

void PrintTo(const MergerEndCase& c, std::ostream* os) { *os << c.name; }

class MergerEndTest : public JobProcessingTest, public testing::WithParamInterface<MergerEndCase> {};

TEST_P(MergerEndTest, AMergeThatWasNotWrittenIsReportedWithTheItemsItLost) {
    const MergerEndCase& c = GetParam();
    const fs::path folder = temp.path() / "parts";
    std::vector<Entry> items = ThreeItems(folder);
    items[0].subject = "Budget review";
    items[1].subject = "Site visit & lunch";
    items[2].subject = "";
    const std::string job = Job(items, (output / "Merged Mails").string());
    if (c.end) launcher->ends_[4242] = *c.end;
    else launcher->hung_ = {4242};
    // A merger killed while it wrote left its hidden file beside the target and its lock.
    const fs::path hidden = test::LeaveWhatADeadWriterLeaves(temp.path(), output / "Merged Mails.pdf");

    ProcessXML(run, job, {.merge = true});

    EXPECT_EQ(MergerStarts().size(), 1u);
    // Looked at every second until it ended; one that did nothing was stopped after two minutes.
    const std::vector<test::FakeLauncher::Call> last(launcher->calls_.end() - 2, launcher->calls_.end());
    if (c.end)
        EXPECT_EQ(last.back(), (test::FakeLauncher::Call{"Wait", "4242", {"1000"}}));
    else
        EXPECT_THAT(last, ElementsAre(test::FakeLauncher::Call{"Stop", "4242", {}},
                                      test::FakeLauncher::Call{"Wait", "4242", {"120000"}}));
    EXPECT_FALSE(fs::exists(job));
    if (!c.report) {
        EXPECT_THAT(reports, IsEmpty());
        return;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("In Function: Main.ProcessXML\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("SheafBinder " + *c.report + " merging into " + (output / "Merged Mails.pdf").string()),
              std::string::npos)
        << reports[0];
    // By the subjects the user knows them by.
    EXPECT_NE(reports[0].find("added to it: \"Budget review\", \"Site visit & lunch\", an item without subject."),
              std::string::npos)
        << reports[0];
    // What a merger that died or was stopped left goes, and so do the documents it did not merge.
    EXPECT_FALSE(fs::exists(hidden));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(fs::exists(Output(folder, i))) << i;
}

// A job that gives no subjects (one written by hand) has its items named by their documents.
TEST_F(JobProcessingTest, AFailedMergeOfAJobWithoutSubjectsNamesTheDocuments) {
    const std::string job = Job(ThreeItems(out.path()), (out.path() / "Merged Mails").string());
    launcher->ends_[4242] = launcher::ProgramEnd{2, 0};

    ProcessXML(run, job, {.merge = true});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("these were not added to it: " + Output(out.path(), 1) + ", " + Output(out.path(), 2) +
                              ", " + Output(out.path(), 3) + "."),
              std::string::npos)
        << reports[0];
    // Outside the temporary folder they are the user's, and stay.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(fs::exists(Output(out.path(), i))) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MergerEndTest,
    testing::Values(MergerEndCase{"Merged", launcher::ProgramEnd{0, 0}, std::nullopt},
                    MergerEndCase{"MergedWithEntriesSkipped", launcher::ProgramEnd{3, 0}, std::nullopt},
                    MergerEndCase{"Failed", launcher::ProgramEnd{2, 0}, "ended with exit code 2"},
                    MergerEndCase{"Killed", launcher::ProgramEnd{0, 9}, "was killed by signal 9 (Killed)"},
                    MergerEndCase{"Hung", std::nullopt, "made no progress for 120 seconds"}),
    ::pw::test::CaseName());

struct FlagCase {
    const char* name;
    bool forward;
    bool addToExisting;
    std::int16_t appendOption;
    std::vector<std::string> flags;  // tokens 3 to 5 of the merger's line
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class MergeFlagsTest : public JobProcessingTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(MergeFlagsTest, TheMergerCarriesTheJobsFlagsAndShowsNoMailOfItsOwn) {
    const FlagCase& c = GetParam();
    so.objSettings->intAppendPDFOption = c.appendOption;
    const std::string job = Job(ThreeItems(temp.path()), (output / "Report").string());

    ProcessXML(run, job, {.forward = c.forward, .merge = true, .addToExisting = c.addToExisting});

    const auto starts = MergerStarts();
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].args.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(starts[0].args.begin() + 2, starts[0].args.end()), c.flags);
    EXPECT_EQ(starts[0].args[1], test::EncodeSpaces((output / "Report.pdf").string()));
    EXPECT_EQ(outlookStarts, 0);
    EXPECT_THAT(DisplayedMails(), IsEmpty());
    EXPECT_FALSE(fs::exists(job));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, MergeFlagsTest,
    testing::Values(FlagCase{"Merge", false, false, 0, {"0", "0", "0"}},
                    FlagCase{"MergeForwarded", true, false, 0, {"-1", "0", "0"}},
                    FlagCase{"AddToExistingIntoTheFile", false, true, 0, {"0", "-1", "0"}},
                    FlagCase{"AddToExistingAsANewFile", false, true, 1, {"0", "-1", "1"}},
                    FlagCase{"AddToExistingForwarded", true, true, 1, {"-1", "-1", "1"}}),
    ::pw::test::CaseName());

TEST_F(JobProcessingTest, CancelWhileTheSecondOfThreeConvertsFinishesItAndSkipsTheThird) {
    const std::string job = Job(ThreeItems(temp.path()), (output / "Report").string());
    word.onSave = [this](const std::string& source) {
        if (source == "2.htm") run.fOutlookAlert->control("cmdCancel").Click();
    };

    ProcessXML(run, job, {.merge = true});

    EXPECT_TRUE(run.gblnCancel);
    EXPECT_THAT(Opened(), ElementsAre("1.htm", "2.htm"));
    EXPECT_TRUE(fs::exists(temp.path() / "3.htm"));
    // A merge job merges what was made before the Cancel.
    const auto starts = MergerStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args[0], test::EncodeSpaces(Output(temp.path(), 1) + "\r\n" + Output(temp.path(), 2)));
    EXPECT_FALSE(fs::exists(job));
}

TEST_F(JobProcessingTest, ANoticeCancelledInAForwardedBatchShowsTheMailWithWhatWasAttached) {
    const std::string job = Job({{Html("1.htm"), (output / "One").string()}, {Html("2.htm"), (output / "Two").string()}},
                                std::nullopt);
    word.onSave = [this](const std::string&) { run.fOutlookAlert->control("cmdCancel").Click(); };

    ProcessXML(run, job, {.forward = true});

    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].fileName, "One.pdf");
}

// A job file whose entry nests 45,000 levels deep, as no add-in writes one: refused as it is read,
// reported, and gone like any job file of the temporary folder.
TEST_F(JobProcessingTest, ADeeplyNestedJobIsRefusedWithItsReportAndDeleted) {
    std::string xml = "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>" + Html("1.htm") +
                      "</SourceFile><DestinationFile>";
    for (int i = 0; i < 45000; ++i) xml += "<a>";
    xml += (output / "Deep").string();
    for (int i = 0; i < 45000; ++i) xml += "</a>";
    xml += "</DestinationFile><AttachmentTempFolder/></ConvertFile></DocumentProcess>";
    const std::string job = WriteJob(xml);

    ProcessXML(run, job, {});

    EXPECT_TRUE(word.written.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("In Function: Main.ProcessXML\r\n"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("256 levels"), std::string::npos) << reports[0];
    EXPECT_FALSE(fs::exists(job));
}

// Job files as they may come: how each entry is read, and what is reported.
struct FixtureCase {
    const char* name;
    const char* xml;  // {T}: the temporary folder; {O}: the output folder
    bool merge;
    std::vector<std::string> noOutputFor;
    std::vector<std::string> saved;   // outputs Word wrote, in order
    bool reported;
    std::vector<int> merged;          // the entries whose outputs the merger gets; empty: no merger
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class JobFileTest : public JobProcessingTest, public testing::WithParamInterface<FixtureCase> {
protected:
    std::string Fill(std::string text) const {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{T}", temp.path().string()},
                                          std::pair<std::string, std::string>{"{O}", output.string()}}) {
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        }
        return text;
    }
};

TEST_P(JobFileTest, ReadsEachEntryByPositionAndReportsWhatCannotBeRead) {
    const FixtureCase& c = GetParam();
    for (const char* name : {"1.htm", "2.htm", "3.htm"}) Html(name);
    for (const auto& name : c.noOutputFor) word.noOutputFor.insert(name);
    const std::string job = WriteJob(Fill(c.xml));

    ProcessXML(run, job, {.merge = c.merge});

    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(!reports.empty(), c.reported) << (reports.empty() ? "" : reports[0]);
    if (c.reported && !reports.empty()) {
        EXPECT_NE(reports[0].find("In Function: Main.ProcessXML\r\n"), std::string::npos) << reports[0];
    }
    const auto starts = MergerStarts();
    if (c.merged.empty()) {
        EXPECT_THAT(starts, IsEmpty());
        EXPECT_THAT(responder.formsShown, testing::Not(testing::Contains("fOutlookAlert")));
    } else {
        std::string list;
        for (int i : c.merged) list += (list.empty() ? "" : "\r\n") + Output(temp.path(), i);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args[0], test::EncodeSpaces(list));
    }
    EXPECT_FALSE(fs::exists(job));
}

#define ENTRY(n) "<ConvertFile><Format>17</Format><SourceFile>{T}/" #n ".htm</SourceFile>" \
                 "<DestinationFile>{T}/Documents_4711" #n "</DestinationFile><AttachmentTempFolder/></ConvertFile>"
#define TARGET "<PDFFilePath>{O}/Merged</PDFFilePath>"
#define OUT(n) "Documents_4711" #n ".pdf"

INSTANTIATE_TEST_SUITE_P(
    Fixtures, JobFileTest,
    testing::Values(
        FixtureCase{"AsWritten", "<DocumentProcess>" ENTRY(1) ENTRY(2) ENTRY(3) TARGET "</DocumentProcess>", true, {},
                    {OUT(1), OUT(2), OUT(3)}, false, {1, 2, 3}},
        FixtureCase{"ChildrenRenamedAreReadByPosition",
                    "<DocumentProcess><ConvertFile><A>17</A><B>{T}/1.htm</B><C>{T}/Documents_47111</C><D/></ConvertFile>"
                    "<ConvertFile><Dest>17</Dest><Src>{T}/2.htm</Src><Fmt>{T}/Documents_47112</Fmt></ConvertFile>"
                    "<Last>{O}/Merged</Last><PDFFilePath>{O}/Merged</PDFFilePath></DocumentProcess>",
                    true, {}, {OUT(1), OUT(2)}, false, {1, 2}},
        FixtureCase{"IndentedFile", "<?xml version=\"1.0\"?>\n<DocumentProcess>\n  <ConvertFile>\n    <Format>17</Format>\n"
                    "    <SourceFile>{T}/1.htm</SourceFile>\n    <DestinationFile>{T}/Documents_47111</DestinationFile>\n"
                    "    <AttachmentTempFolder></AttachmentTempFolder>\n  </ConvertFile>\n  " TARGET "\n</DocumentProcess>\n",
                    true, {}, {OUT(1)}, false, {1}},
        FixtureCase{"MissingDestinationSkipsTheEntry",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format>17</Format><SourceFile>{T}/2.htm</SourceFile>"
                    "</ConvertFile>" ENTRY(3) TARGET "</DocumentProcess>",
                    true, {}, {OUT(1), OUT(3)}, false, {1, 3}},
        FixtureCase{"EmptyDestinationSkipsTheEntry",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format>17</Format><SourceFile>{T}/2.htm</SourceFile>"
                    "<DestinationFile/><AttachmentTempFolder/></ConvertFile>" ENTRY(3) TARGET "</DocumentProcess>",
                    true, {}, {OUT(1), OUT(3)}, false, {1, 3}},
        FixtureCase{"EmptySourceSkipsTheEntry",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format>17</Format><SourceFile/><DestinationFile>"
                    "{T}/Documents_47112</DestinationFile><AttachmentTempFolder/></ConvertFile>" ENTRY(3) TARGET
                    "</DocumentProcess>",
                    true, {}, {OUT(1), OUT(3)}, false, {1, 3}},
        FixtureCase{"MissingSourceFileSkipsTheEntry",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format>17</Format><SourceFile>{T}/gone.htm</SourceFile>"
                    "<DestinationFile>{T}/Documents_47112</DestinationFile><AttachmentTempFolder/></ConvertFile>" TARGET
                    "</DocumentProcess>",
                    true, {}, {OUT(1)}, false, {1}},
        FixtureCase{"BadFormatInTheMiddleIsReportedAndSkipped",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format>PDF</Format><SourceFile>{T}/2.htm</SourceFile>"
                    "<DestinationFile>{T}/Documents_47112</DestinationFile><AttachmentTempFolder/></ConvertFile>" ENTRY(3)
                    TARGET "</DocumentProcess>",
                    true, {}, {OUT(1), OUT(3)}, true, {1, 3}},
        FixtureCase{"EmptyFormatIsReportedAndSkipped",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile><Format/><SourceFile>{T}/2.htm</SourceFile>"
                    "<DestinationFile>{T}/Documents_47112</DestinationFile><AttachmentTempFolder/></ConvertFile>" ENTRY(3)
                    TARGET "</DocumentProcess>",
                    true, {}, {OUT(1), OUT(3)}, true, {1, 3}},
        FixtureCase{"AnEntryWithoutChildrenIsReportedAndSkipped",
                    "<DocumentProcess>" ENTRY(1) "<ConvertFile/>" ENTRY(3) TARGET "</DocumentProcess>", true, {},
                    {OUT(1), OUT(3)}, true, {1, 3}},
        FixtureCase{"MalformedXmlIsReported", "<DocumentProcess>" ENTRY(1) "<ConvertFile>", true, {}, {}, true, {}},
        FixtureCase{"NoConvertFileDoesNothing", "<DocumentProcess>" TARGET "</DocumentProcess>", true, {}, {}, false, {}},
        FixtureCase{"EmptyPdfFilePathIsReported", "<DocumentProcess>" ENTRY(1) "<PDFFilePath/></DocumentProcess>", true,
                    {}, {}, true, {}},
        FixtureCase{"MissingPdfFilePathIsReported", "<DocumentProcess>" ENTRY(1) "</DocumentProcess>", true, {}, {},
                    true, {}},
        FixtureCase{"ABatchNeedsNoPdfFilePath", "<DocumentProcess>" ENTRY(1) ENTRY(2) "</DocumentProcess>", false, {},
                    {OUT(1), OUT(2)}, false, {}},
        FixtureCase{"AnEntryWithoutOutputIsLeftOutOfTheList",
                    "<DocumentProcess>" ENTRY(1) ENTRY(2) ENTRY(3) TARGET "</DocumentProcess>", true, {"2.htm"},
                    {OUT(1), OUT(3)}, false, {1, 3}},
        FixtureCase{"NoOutputAtAllStartsNoMerger", "<DocumentProcess>" ENTRY(1) ENTRY(2) TARGET "</DocumentProcess>",
                    true, {"1.htm", "2.htm"}, {}, false, {}}),
    ::pw::test::CaseName());

#undef ENTRY
#undef TARGET
#undef OUT

// Job files no add-in writes: an entity bomb that hides the entries in a growing entity, and bytes
// that are not the UTF-8 the file is read as. Each is reported as what is wrong with it.
struct UnreadableJobCase {
    const char* name;
    std::string xml;
    const char* says;
};

void PrintTo(const UnreadableJobCase& c, std::ostream* os) { *os << c.name; }

std::string EntityBomb() {
    std::string entities = "<!ENTITY a \"aaaaaaaaaa\">";
    for (char n = 'b'; n <= 'j'; ++n) {
        entities += std::string("<!ENTITY ") + n + " \"";
        for (int i = 0; i < 10; ++i) entities += std::string("&") + static_cast<char>(n - 1) + ";";
        entities += "\">";
    }
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE DocumentProcess [" + entities +
           "]>\n<DocumentProcess>&j;</DocumentProcess>";
}

class UnreadableJobTest : public JobProcessingTest, public testing::WithParamInterface<UnreadableJobCase> {};

TEST_P(UnreadableJobTest, IsReportedAsWhatIsWrongWithItAndDeleted) {
    const std::string job = WriteJob(GetParam().xml);
    ProcessXML(run, job, {.merge = true});
    EXPECT_TRUE(word.written.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Exception Description: The job file " + job + " could not be read: " +
                                      GetParam().says + "\r\n"));
    EXPECT_FALSE(fs::exists(job));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableJobTest,
    testing::Values(UnreadableJobCase{"EntityBomb", EntityBomb(), "DTD is prohibited."},
                    UnreadableJobCase{"Latin1BytesInAUtf8File",
                                      "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>/tmp/Caf\xe9.htm"
                                      "</SourceFile><DestinationFile>/tmp/Caf\xe9</DestinationFile>"
                                      "<AttachmentTempFolder/></ConvertFile><PDFFilePath>/tmp/Merged</PDFFilePath>"
                                      "</DocumentProcess>",
                                      "An invalid character was found in text content."}),
    ::pw::test::CaseName());

// A merge into a folder whose name is not UTF-8 (a Latin-1 "\xe9"), whose items' pages lie under
// such names too: the add-in writes those paths escaped, and they reach Word and the merger as the
// bytes they were.
TEST_F(JobProcessingTest, PathsThatAreNotUtf8AreConvertedAndMergedAsTheBytesTheyAre) {
    const fs::path folder = output / "Caf\xe9";
    fs::create_directories(folder);
    const std::string page = Html("Caf\xe9 1.htm");
    const std::string job = WriteJob(
        "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile Encoding=\"Percent\">" + temp.path().string() +
        "/Caf%E9 1.htm</SourceFile><DestinationFile Encoding=\"Percent\">" + output.string() +
        "/Caf%E9/Documents_47111</DestinationFile><AttachmentTempFolder/></ConvertFile><PDFFilePath "
        "Encoding=\"Percent\">" + output.string() + "/Caf%E9/All %25</PDFFilePath></DocumentProcess>");

    ProcessXML(run, job, {.merge = true});

    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(word.ArgumentsOf("Documents.Open"), ElementsAre(page));
    EXPECT_TRUE(Exists(folder / "Documents_47111.pdf"));
    const auto starts = MergerStarts();
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_GE(starts[0].args.size(), 2u);
    EXPECT_EQ(test::Quoted(starts[0].args[0]), test::Quoted(test::EncodeSpaces(folder / "Documents_47111.pdf")));
    EXPECT_EQ(test::Quoted(starts[0].args[1]), test::Quoted(test::EncodeSpaces(folder / "All %.pdf")));
    EXPECT_FALSE(Exists(job));
}

TEST_F(JobProcessingTest, AJobFileThatDoesNotLoadIsReportedAndDeleted) {
    const std::string job = WriteJob("<DocumentProcess><ConvertFile>");

    ProcessXML(run, job, {.merge = true});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(job), std::string::npos) << reports[0];
    EXPECT_FALSE(fs::exists(job));
    EXPECT_THAT(Opened(), IsEmpty());
}

TEST_F(JobProcessingTest, AJobLineOfThreeTokensMergesWithoutAddingToAnExistingPdf) {
    const std::string job = Job(ThreeItems(temp.path()), (output / "Report").string());

    Main(run, test::EncodeSpaces(job) + " 0 1");

    const auto starts = MergerStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_THAT(std::vector<std::string>(starts[0].args.begin() + 2, starts[0].args.end()), ElementsAre("0", "0", "0"));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(fs::exists(job));
    EXPECT_EQ(processEnds, 1);
    // Shutdown lets go of the notice and of Word.
    EXPECT_EQ(run.fOutlookAlert, nullptr);
    EXPECT_EQ(run.objWordApp, nullptr);
}

TEST_F(JobProcessingTest, AJobLineOfTwoTokensIsAForwardedBatch) {
    const std::string job = Job({{Html("1.htm"), (output / "Only").string()}}, std::nullopt);

    Main(run, test::EncodeSpaces(job) + " -1");

    EXPECT_THAT(MergerStarts(), IsEmpty());
    const auto mails = DisplayedMails();
    ASSERT_EQ(mails.size(), 1u);
    ASSERT_EQ(mails[0].attachments.size(), 1u);
    EXPECT_EQ(mails[0].attachments[0].fileName, "Only.pdf");
    EXPECT_FALSE(fs::exists(job));
}

// The merger as a real program in the executable's folder, started and looked at by the real
// launcher: a merger that works is waited for however long it takes, past the limit on doing nothing;
// one that does nothing is stopped at that limit and reported with its target and items.
struct RealMergerCase {
    const char* name;
    std::string work;  // shell lines; WORK names a file it may write, LOCK one a working holder has locked
    bool stopped;
};

void PrintTo(const RealMergerCase& c, std::ostream* os) { *os << c.name; }

class RealMergerJobTest : public JobProcessingTest, public testing::WithParamInterface<RealMergerCase> {
protected:
    RealMergerJobTest() {
        UseRealLauncher();
        run.mergerLookEvery = std::chrono::milliseconds(50);
        run.mergerStallLimit = std::chrono::milliseconds(1500);
    }

    // Holds LOCK while it writes for four seconds; returns once it holds it.
    std::unique_ptr<test::ChildProcess> StartLockHolder() {
        const fs::path ready = own.path() / "holding";
        auto holder = std::make_unique<test::ChildProcess>(
            "flock", std::vector<std::string>{lock.string(), "sh", "-c",
                                              ": > \"" + ready.string() + "\"; i=0; while [ $i -lt 16 ]; do printf x >> \"" +
                                                  (own.path() / "holder-work").string() +
                                                  "\"; sleep 0.25; i=$((i+1)); done"});
        for (int i = 0; i < 1000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(ready)) << "the lock's holder did not start";
        return holder;
    }

    fs::path lock = own.path() / "lock";
    fs::path done = own.path() / "done";
};

TEST_P(RealMergerJobTest, IsWaitedForWhileItWorksAndStoppedOnlyWhenItDoesNothing) {
    const fs::path merger = own.path() / kMerger;
    test::WriteAll(merger, "#!/bin/sh\nWORK=\"" + (own.path() / "work").string() + "\"\nLOCK=\"" + lock.string() +
                               "\"\n" + GetParam().work + "\n: > \"" + done.string() + "\"\n");
    fs::permissions(merger, fs::perms::owner_all);
    std::unique_ptr<test::ChildProcess> holder;
    if (GetParam().work.find("LOCK") != std::string::npos) holder = StartLockHolder();
    const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());

    ProcessXML(run, job, {.merge = true});

    EXPECT_EQ(fs::exists(done), !GetParam().stopped);
    if (!GetParam().stopped) {
        EXPECT_TRUE(reports.empty()) << reports.front();
        return;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Exception Description: SheafBinder made no progress for 1500 milliseconds "
                                      "merging into " + (output / "Inbox.pdf").string() + " (process "));
    // A job written by hand gives no subjects: its items are named by their documents.
    const fs::path parts = temp.path() / "parts";
    EXPECT_THAT(reports[0], HasSubstr(") and was stopped; these were not added to it: " + Output(parts, 1) + ", " +
                                      Output(parts, 2) + ", " + Output(parts, 3) + ".\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Mergers, RealMergerJobTest,
    testing::Values(
        RealMergerCase{"WritesItsOutputSlowly",
                       "i=0; while [ $i -lt 16 ]; do printf x >> \"$WORK\"; sleep 0.25; i=$((i+1)); done", false},
        // A processor busy for three to four seconds, writing nothing.
        RealMergerCase{"ComputesWithoutWriting",
                       "read start rest < /proc/uptime; start=${start%.*}\n"
                       "while :; do read now rest < /proc/uptime; [ $((${now%.*} - start)) -ge 4 ] && break; done",
                       false},
        // Waits for the target's lock while another merger writes it.
        RealMergerCase{"WaitsForALockWhoseHolderWorks", "flock \"$LOCK\" true", false},
        RealMergerCase{"DoesNothing", "sleep 60", true}),
    ::pw::test::CaseName());

// Appends to a growing PDF: each holds its place in the PDF's queue until its merger has ended.
class GrowingPdfJobTest : public JobProcessingTest {
protected:
    // Appends a job of three items to the PDF behind `hung`, a run ahead that never ends, each pause
    // of the wait ten seconds on the clock; the pauses the wait took.
    int AppendBehindAHungRun(const std::string& hung, std::ostringstream& standardError) {
        queue.Enqueue(pdf, hung);
        const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());
        queue.Enqueue(pdf, job);
        int pauses = 0;
        run.pauseWhileWaiting = [&] {
            ++pauses;
            clock.advance(10'000);
        };
        run.standardError = &standardError;
        ProcessXML(run, job, {.merge = true, .addToExisting = true});
        return pauses;
    }

    GrowingPdfJobTest() {
        // RunApp reaches the launcher through the shell object: the recorder goes in front there too.
        auto recorder = std::make_shared<SpawnRecorder>(launcher);
        scripting::RegisterScriptingClasses(activation, recorder, temp.path().string());
        activation.Register("Scripting.FileSystemObject", [this] { return fso; });
        so.programLauncher = recorder;
        run.startedPrograms = recorder;
    }

    std::vector<std::string> LauncherSteps() const {
        std::vector<std::string> steps;
        for (const auto& call : launcher->calls_)
            steps.push_back(call.kind == "Wait" ? "Wait " + call.program : fs::path(call.program).filename().string());
        return steps;
    }

    SinglePdfQueue queue{temp.path() / "SinglePdfQueue"};
    const std::string pdf = (output / "Inbox.pdf").string();
};

// Four items ahead, whose runs end one at each pause: the append converts once no more than two are
// under way ahead of it, merges once none is, and holds its place until its merger has ended.
TEST_F(GrowingPdfJobTest, AnAppendConvertsBesideFewItemsAheadAndMergesAfterAllOfThem) {
    std::vector<std::string> ahead;
    for (int i = 1; i <= 4; ++i) {
        ahead.push_back(Html("ahead" + std::to_string(i) + ".htm"));
        queue.Enqueue(pdf, ahead.back());
    }
    const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());
    const auto ticket = queue.Enqueue(pdf, job);
    std::vector<std::string> seen;  // opened documents and merger starts at each pause
    run.pauseWhileWaiting = [&] {
        seen.push_back(std::to_string(Opened().size()) + "/" + std::to_string(MergerStarts().size()));
        fs::remove(ahead.at(seen.size() - 1));
    };

    ProcessXML(run, job, {.merge = true, .addToExisting = true});

    EXPECT_THAT(seen, ElementsAre("0/0", "0/0", "3/0", "3/0"));
    EXPECT_THAT(LauncherSteps(), ElementsAre(kMerger, "Wait 4242"));
    EXPECT_FALSE(fs::exists(ticket));
    EXPECT_FALSE(queue.UnderWay(pdf));
}

TEST_F(GrowingPdfJobTest, AnAppendWithoutATicketWaitsForNoTurnOnlyForItsMerger) {
    queue.Enqueue(pdf, Html("first.htm"));
    const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());
    run.pauseWhileWaiting = [] { ADD_FAILURE() << "waited"; };

    ProcessXML(run, job, {.merge = true, .addToExisting = true});

    EXPECT_THAT(LauncherSteps(), ElementsAre(kMerger, "Wait 4242"));
}

TEST_F(GrowingPdfJobTest, AnAppendThatConvertedNothingGivesUpItsPlace) {
    const std::string job = Job({{temp.file("missing.htm"), (output / "Part").string()}}, (output / "Inbox").string());
    const auto ticket = queue.Enqueue(pdf, job);

    ProcessXML(run, job, {.merge = true, .addToExisting = true});

    EXPECT_THAT(MergerStarts(), IsEmpty());
    EXPECT_FALSE(fs::exists(ticket));
}

// A run ahead that comes to no end (its process lives, its page stays) holds the append up for two
// minutes, then the append goes on into the PDF and says on standard error what it gave up on. The
// item joined the PDF, so nothing of the run failed: no report, and the run ends as its items did.
TEST_F(GrowingPdfJobTest, AnAppendGivesUpOnARunAheadThatComesToNoEndAndSaysSoOnStandardError) {
    const std::string hung = Html("hung.htm");
    std::ostringstream standardError;

    EXPECT_EQ(AppendBehindAHungRun(hung, standardError), 12);
    EXPECT_EQ(MergerStarts().size(), 1u);
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(so.firstFailure, "");
    EXPECT_EQ(standardError.str(), "QLXParchwise: No item ahead of this one for " + pdf +
                                       " came to its end within 120 seconds; this item goes on without waiting for " +
                                       hung + " (process " + std::to_string(::getpid()) + ").\n");
}

// The limit is the run's: a shorter one gives up sooner.
TEST_F(GrowingPdfJobTest, TheQueueWaitGivesUpAfterTheRunsLimit) {
    run.queueGiveUpAfter = std::chrono::seconds(30);
    std::ostringstream standardError;

    EXPECT_EQ(AppendBehindAHungRun(Html("hung.htm"), standardError), 3);
    EXPECT_THAT(standardError.str(), HasSubstr(" came to its end within 30 seconds; "));
}

// Items ahead that come to their ends one every two minutes keep the append waiting, however long.
TEST_F(GrowingPdfJobTest, AnAppendWaitsAsLongAsTheRunsAheadComeToTheirEnds) {
    std::vector<std::string> ahead;
    for (int i = 1; i <= 3; ++i) {
        ahead.push_back(Html("ahead" + std::to_string(i) + ".htm"));
        queue.Enqueue(pdf, ahead.back());
    }
    const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());
    queue.Enqueue(pdf, job);
    int pauses = 0;
    run.pauseWhileWaiting = [&] {
        ++pauses;
        clock.advance(60'000);
        if (pauses % 2 == 0) fs::remove(ahead.at(pauses / 2 - 1));
    };

    ProcessXML(run, job, {.merge = true, .addToExisting = true});

    EXPECT_EQ(pauses, 6);
    EXPECT_EQ(MergerStarts().size(), 1u);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The PDF's first conversion was killed before it removed its token: it is no longer under way.
struct LeftTokenCase {
    const char* name;
    bool placeInTheQueue;
    bool tokenStays;
};

void PrintTo(const LeftTokenCase& c, std::ostream* os) { *os << c.name; }

class LeftTokenTest : public GrowingPdfJobTest, public testing::WithParamInterface<LeftTokenCase> {};

TEST_P(LeftTokenTest, AnAppendWhoseTurnHasComeRemovesATokenNoRunRemoved) {
    const fs::path token = output / "Inbox.pdf_LockToken";
    test::WriteAll(token, "lock");
    queue.Enqueue(pdf, temp.file("killed.htm"));  // its page went with the run, as the executable removes it
    const std::string job = Job(ThreeItems(temp.path() / "parts"), (output / "Inbox").string());
    if (GetParam().placeInTheQueue) queue.Enqueue(pdf, job);
    bool tokenAtMerge = false;
    launcher->onWait = [&](int) { tokenAtMerge = fs::exists(token); };

    ProcessXML(run, job, {.merge = true, .addToExisting = true});

    EXPECT_EQ(MergerStarts().size(), 1u);
    EXPECT_EQ(fs::exists(token), GetParam().tokenStays);
    if (GetParam().placeInTheQueue) {
        EXPECT_FALSE(tokenAtMerge);
    }
}

// Without a place the run cannot tell whether the first conversion still runs: the token stays.
INSTANTIATE_TEST_SUITE_P(Places, LeftTokenTest,
                         testing::Values(LeftTokenCase{"InTheQueue", true, false}, LeftTokenCase{"WithoutOne", false, true}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
