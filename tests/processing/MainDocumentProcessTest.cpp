#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "platform/forms/Form.h"
#include "platform/office/WordErrors.h"
#include "platform/outlook/SimOutlook.h"
#include "processing/MainDocumentProcess.h"
#include "shared/RunRecord.h"
#include "shared/ErrorReportForm.h"
#include "shared/Settings.h"
#include "shared/SinglePdfQueue.h"
#include "tests/support/CaseName.h"
#include "tests/support/ProcessingRunBed.h"
#include "tests/support/SpaceMarker.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class MainTest : public testing::Test, protected test::ProcessingRunBed {
protected:
    void RunMain(const std::string& text) { Main(run, text); }

    std::string firstReport() const { return reports.empty() ? std::string() : reports.front(); }

    // An Outlook the run can reach, with no window open.
    void RunOutlook() {
        outlookOptions.profile = profile.path() / "outlook";
        outlookOptions.explorers = 0;
        outlook.emplace(outlook::MakeSimOutlook(outlookOptions, forms, activation));
        outlook::RegisterSimOutlook(activation, *outlook, false);
    }

    outlook::SimOutlookOptions outlookOptions;
};

// ---- Runs that do nothing ----

TEST_F(MainTest, AnEmptyCommandLineSaysSoAndEndsAtOnce) {
    RunMain("");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "Invalid command!");
    EXPECT_EQ(responder.boxes[0].icon(), forms::vbCritical);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook (Process)");
    EXPECT_EQ(so.firstFailure, "Invalid command!");
    EXPECT_EQ(processEnds, 1);
    // Nothing else was started: no Word, no file-system object, no settings.
    EXPECT_EQ(word.instancesMade(), 0);
    EXPECT_TRUE(fso->calls_.empty());
    EXPECT_EQ(so.objSettings, nullptr);
}

struct NothingCase {
    const char* name;
    const char* line;
    friend void PrintTo(const NothingCase& c, std::ostream* os) { *os << test::Quoted(c.line); }
};

class NothingToDoTest : public MainTest, public testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToDoTest, EndsThroughTheShutdownWithoutAWord) {
    std::string text = GetParam().line;
    for (std::size_t at; (at = text.find("<out>")) != std::string::npos;) text.replace(at, 5, out.path().string());
    for (std::size_t at; (at = text.find("<temp>")) != std::string::npos;) text.replace(at, 6, temp.path().string());
    PlaceMail(temp.path(), "12345");

    RunMain(text);

    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(so.errorReported) << firstReport();
    // No word to the user, but the run ends as failed, saying why.
    EXPECT_THAT(so.firstFailure, testing::StartsWith("Nothing was converted: "));
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(word.instancesMade(), 0);
    // The shutdown ran: what the start made is released again.
    EXPECT_EQ(so.objSettings, nullptr);
    EXPECT_EQ(so.objFSO, nullptr);
    EXPECT_TRUE(Exists(temp.path() / "12345.htm"));
}

INSTANTIATE_TEST_SUITE_P(Lines, NothingToDoTest,
                         testing::Values(NothingCase{"NoFirstPath", " <out>/x 17 0"},
                                         NothingCase{"FirstPathNotOnDisk", "<temp>/missing.htm <out>/x 17 0"},
                                         NothingCase{"FirstPathAFolder", "<temp>/12345_files <out>/x 17 0"},
                                         NothingCase{"EmptyDestination", "<temp>/12345.htm  17 0"},
                                         NothingCase{"NoDestination", "<temp>/12345.htm"}),
                         ::pw::test::CaseName());

// ---- Single conversion ----

TEST_F(MainTest, ConvertsOneItemWithTheStoredSettingsAndQuitsWordAtTheEnd) {
    {
        cSettings stored(so);
        stored.intPaperSize = word::wdPaperA4;
        stored.intPaperOrientation = word::wdOrientLandscape;
        stored.WriteSettings();
    }
    const std::string source = PlaceMail(temp.path(), "a b");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "My Mail") + " 17 0");

    EXPECT_TRUE(Exists(out.path() / "My Mail.pdf"));
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"), ElementsAre(out.file("My Mail.pdf") + " 17"));
    EXPECT_THAT(word.ArgumentsOf("PageSetup.PaperSize"), ElementsAre("7"));
    EXPECT_THAT(word.ArgumentsOf("PageSetup.Orientation"), ElementsAre("1"));
    EXPECT_FALSE(Exists(source));
    EXPECT_FALSE(Exists(temp.path() / "a b_files"));
    EXPECT_THAT(word.ArgumentsOf("Application.Quit"), ElementsAre("0"));
    EXPECT_EQ(run.objWordApp, nullptr);
    EXPECT_EQ(processEnds, 1);
    EXPECT_FALSE(so.errorReported) << firstReport();
    EXPECT_EQ(so.firstFailure, "");
    EXPECT_TRUE(responder.boxes.empty());
}

struct OutsideFormatCase {
    const char* name;
    bool inTemporaryFolder;  // where the page and the attachment folder lie: there as the add-in leaves them
};

void PrintTo(const OutsideFormatCase& c, std::ostream* os) {
    *os << std::boolalpha << "inTemporaryFolder=" << c.inTemporaryFolder;
}

class OutsideFormatTest : public MainTest, public testing::WithParamInterface<OutsideFormatCase> {};

// Only a person or a script writes such a number: nothing is saved, and the run ends as failed. What
// the add-in left for the item goes as after any conversion; a page and a folder given by hand stay.
TEST_P(OutsideFormatTest, AFormatNumberOutsideTheTableConvertsNothingAndTheRunFails) {
    const test::ScopedTempDir mine;
    const fs::path folder = GetParam().inTemporaryFolder ? temp.path() : mine.path();
    const std::string source = PlaceMail(folder, "12345");
    const fs::path attachments = folder / "1234567_Attachments";
    fs::create_directory(attachments);
    test::WriteAll(attachments / "Figures.xlsx", "xlsx");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Out") + " 5 0 " +
            test::EncodeSpaces(attachments) + "/");

    EXPECT_EQ(word.instancesMade(), 0);
    EXPECT_TRUE(fs::is_empty(out.path()));
    EXPECT_EQ(so.firstFailure, "Nothing was converted for " + out.file("Out") + ": 5 is not a save format.");
    EXPECT_EQ(processEnds, 1);
    if (GetParam().inTemporaryFolder) {
        EXPECT_TRUE(fs::is_empty(temp.path())) << *test::FilesIn(temp.path()).begin();
    } else {
        EXPECT_EQ(test::FilesIn(folder), (std::set<std::string>{"12345.htm", "12345_files", "1234567_Attachments"}));
        EXPECT_EQ(test::FilesIn(attachments), std::set<std::string>{"Figures.xlsx"});
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, OutsideFormatTest,
                         testing::Values(OutsideFormatCase{"LeftByTheAddIn", true},
                                         OutsideFormatCase{"GivenByHand", false}),
                         ::pw::test::CaseName());

// Word saved without writing a file: the run ends as failed, reported or not.
TEST_F(MainTest, AConversionThatWroteNothingMakesTheRunFail) {
    const std::string source = PlaceMail(temp.path(), "12345");
    word.noOutputFor = {"12345.htm"};
    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Out") + " 17 0");
    EXPECT_FALSE(Exists(out.path() / "Out.pdf"));
    if (!so.errorReported) {
        EXPECT_EQ(so.firstFailure, "No document was written: " + out.file("Out.pdf"));
    }
    EXPECT_NE(so.firstFailure, "");
    EXPECT_EQ(processEnds, 1);
}

// A new PDF on a full disk: the user hears that the disk is full, not that a newer Word is needed.
TEST_F(MainTest, APdfThatFindsNoRoomIsReportedAsAFullDisk) {
    const std::string source = PlaceMail(temp.path(), "12345");
    word.FailNext("Document.SaveAs", word::WordErrFromErrno(word::WordStep::Save, ENOSPC, out.file("Out.pdf")));
    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Out") + " 17 0");
    EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;
    expectReport("MSOffice.ConvertRTF2WordDocuments", errnum::DiskFull);
    EXPECT_EQ(so.firstFailure, "Disk full (" + out.file("Out.pdf") + ": No space left on device)");
    EXPECT_FALSE(Exists(out.path() / "Out.pdf"));
}

// ---- Replacing a read-only document ----

struct ReplaceCase {
    const char* name;
    bool readOnly;         // the document there is marked read-only
    bool conversionFails;  // Word refuses the save
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << std::boolalpha << "readOnly=" << c.readOnly << " conversionFails=" << c.conversionFails;
}

class ReadOnlyReplacementTest : public MainTest, public testing::WithParamInterface<ReplaceCase> {};

// Asked for by a sixth token, as automatic export does where its folder replaces earlier documents: a
// document marked read-only is replaced once the new one is whole, and keeps its permissions; should
// the conversion fail, it stays as it was. A writable document is saved over as by any conversion.
TEST_P(ReadOnlyReplacementTest, TheDocumentThereIsReplacedOnlyOnceTheNewOneIsWritten) {
    const auto& c = GetParam();
    const fs::path old = out.path() / "Report.pdf";
    test::WriteAll(old, "%PDF-1.4 the old document");
    const auto mode = c.readOnly ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                 : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(old, mode);
    if (c.conversionFails)
        word.FailNext("Document.SaveAs", word::WordErrFromErrno(word::WordStep::Save, ENOSPC, out.file("Report.pdf")));
    const std::string source = PlaceMail(temp.path(), "12345");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Report") + " 17 0  -1");

    const auto saves = word.ArgumentsOf("Document.SaveAs");
    ASSERT_EQ(saves.size(), 1u);
    if (c.readOnly) {
        // Written in a folder of the run's own first.
        EXPECT_THAT(saves[0], testing::StartsWith(temp.path().string() + "/"));
        EXPECT_THAT(saves[0], testing::EndsWith("_Replacement/Report.pdf 17"));
    } else {
        EXPECT_EQ(saves[0], old.string() + " 17");
    }
    if (c.conversionFails) {
        EXPECT_EQ(test::ReadAll(old), "%PDF-1.4 the old document");
        expectReport("MSOffice.ConvertRTF2WordDocuments", errnum::DiskFull);
    } else {
        EXPECT_EQ(test::ReadAll(old), test::ScriptedWord::SavedContent("12345.htm", 17));
        EXPECT_FALSE(so.errorReported) << firstReport();
        EXPECT_EQ(so.firstFailure, "");
    }
    EXPECT_EQ(fs::status(old).permissions() & fs::perms::all, mode);
    EXPECT_EQ(test::FilesIn(out.path()), std::set<std::string>{"Report.pdf"});
    EXPECT_TRUE(fs::is_empty(temp.path())) << *test::FilesIn(temp.path()).begin();
}

INSTANTIATE_TEST_SUITE_P(Documents, ReadOnlyReplacementTest,
                         testing::Values(ReplaceCase{"ReadOnlyReplaced", true, false},
                                         ReplaceCase{"ReadOnlyKeptWhenTheConversionFails", true, true},
                                         ReplaceCase{"WritableSavedOver", false, false},
                                         ReplaceCase{"WritableKeptWhenTheConversionFails", false, true}),
                         ::pw::test::CaseName());

struct FormatCase {
    const char* name;
    const char* rest;  // the tokens after the destination
    const char* file;
    const char* format;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << "rest=" << test::Quoted(c.rest) << " file=" << test::Quoted(c.file) << " format=" << test::Quoted(c.format);
}

class SingleFormatTest : public MainTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(SingleFormatTest, TheFormatTokenChoosesTheFile) {
    const std::string source = PlaceMail(temp.path(), "12345");
    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Out") + GetParam().rest);
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"),
                ElementsAre(out.file(GetParam().file) + " " + GetParam().format));
    EXPECT_TRUE(Exists(out.path() / GetParam().file));
    EXPECT_FALSE(so.errorReported) << firstReport();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SingleFormatTest,
    testing::Values(FormatCase{"MergedHtmlAsWebArchive", " 9 0", "Out.mht", "9"},
                    FormatCase{"NonNumericFormatIsDoc", " .doc 0", "Out.doc", "0"},
                    FormatCase{"NoForwardToken", " 16", "Out.docx", "16"},
                    FormatCase{"FormatOnlyInName", " x", "Out.doc", "0"}),
    ::pw::test::CaseName());

struct LockCase {
    const char* name;
    bool saveWrites;
    const char* token;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << std::boolalpha << "saveWrites=" << c.saveWrites << " token=" << test::Quoted(c.token); }

class LockTokenTest : public MainTest, public testing::WithParamInterface<LockCase> {};

// Whether or not the conversion wrote the PDF, its token goes: left, it would hold back every later
// item of the PDF for good.
TEST_P(LockTokenTest, TheTokenGoesOnceTheFirstConversionIsOver) {
    word.writeOnSave = GetParam().saveWrites;
    const std::string source = PlaceMail(temp.path(), "12345");
    const fs::path token = out.path() / GetParam().token;
    test::WriteAll(token, "lock");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Inbox") + " 17 0");

    EXPECT_EQ(Exists(out.path() / "Inbox.pdf"), GetParam().saveWrites);
    EXPECT_FALSE(Exists(token));
    EXPECT_EQ(processEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, LockTokenTest,
                         testing::Values(LockCase{"Written", true, "Inbox.pdf_LockToken"},
                                         LockCase{"NothingWritten", false, "Inbox.pdf_LockToken"},
                                         // Found without regard to letter case, as the token of a lock is.
                                         LockCase{"TokenOfAnotherLetterCase", true, "INBOX.PDF_LockToken"}),
                         ::pw::test::CaseName());

TEST_F(MainTest, TheFirstItemOfAGrowingPdfHoldsItsPlaceUntilTheRunIsOver) {
    const std::string source = PlaceMail(temp.path(), "12345");
    SinglePdfQueue queue(temp.path() / "SinglePdfQueue");
    const auto ticket = queue.Enqueue(out.file("Inbox.pdf"), source);
    std::string whileConverting;
    word.onSave = [&](const std::string&) { whileConverting = test::ReadAll(ticket); };

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Inbox") + " 17 0");

    // Claimed by this process, so that it holds although the converted HTML is gone.
    EXPECT_NE(whileConverting.find("\n" + std::to_string(::getpid()) + " "), std::string::npos) << whileConverting;
    EXPECT_FALSE(Exists(ticket));
}

// A line of a run's record: the file as it is on the disk now, and its path.
std::string Noted(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) throw std::runtime_error("no file " + path);
    return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + " " +
           std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " + path + "\n";
}

// A run killed in the middle left its record, a page, and a job with the pages of its entries; the
// next run removes them. A page no run noted (the add-in may be about to start a run on it) and what
// a live run noted stay.
TEST_F(MainTest, TheNextRunRemovesWhatADeadRunLeftAndNothingElse) {
    const std::string page = PlaceMail(temp.path(), "11111");
    const std::string job = temp.file("22222.xml");
    const std::string jobPage = PlaceMail(temp.path(), "33333");
    test::WriteAll(job, "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>" + jobPage +
                            "</SourceFile><DestinationFile>" + out.file("Three") + "</DestinationFile>"
                            "<AttachmentTempFolder/></ConvertFile></DocumentProcess>");
    // As a run that died leaves its record: what it was handed, named for a process that is gone, and
    // no lock on it.
    test::WriteAll(temp.path() / "pw-run-99999-0-dead01", Noted(page) + Noted(job) + Noted(jobPage));
    const std::string unhanded = PlaceMail(temp.path(), "44444");
    const std::string alive = PlaceMail(temp.path(), "55555");
    const RunRecord live(temp.path(), {alive});
    const std::string mine = PlaceMail(temp.path(), "12345");

    RunMain(test::EncodeSpaces(mine) + " " + test::EncodeSpaces(out.path() / "Mine") + " 17 0");

    EXPECT_TRUE(Exists(unhanded));
    EXPECT_TRUE(Exists(alive));
    EXPECT_EQ(test::FilesIn(temp.path()), (std::set<std::string>{"44444.htm", "44444_files", "55555.htm", "55555_files",
                                                                  live.path().filename().string()}));
    EXPECT_TRUE(Exists(out.path() / "Mine.pdf"));
    EXPECT_FALSE(Exists(out.path() / "Three.pdf"));
    EXPECT_EQ(so.firstFailure, "");
}

// A job whose page is named by bytes that are not UTF-8, escaped as the add-in writes it: the run
// reads the name back whole, converts the page and removes it with the job.
TEST_F(MainTest, AJobsEscapedPageIsConvertedAndRemoved) {
    const std::string page = PlaceMail(temp.path(), "Caf\xe9");
    const std::string job = temp.file("22222.xml");
    test::WriteAll(job, "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile Encoding=\"Percent\">" +
                            temp.path().string() + "/Caf%E9.htm</SourceFile><DestinationFile>" + out.file("Three") +
                            "</DestinationFile><AttachmentTempFolder/></ConvertFile></DocumentProcess>");

    RunMain(test::EncodeSpaces(job) + " 0 0 0");

    EXPECT_EQ(so.firstFailure, "");
    EXPECT_TRUE(Exists(out.path() / "Three.pdf"));
    EXPECT_FALSE(Exists(page));
    EXPECT_FALSE(Exists(temp.path() / "Caf\xe9_files"));
    EXPECT_FALSE(Exists(job));
}

// The add-in handed the run a job with the pages of its entries, and the job cannot be read (the run
// says so): the pages go with the run all the same. A page handed to no run stays.
TEST_F(MainTest, ThePagesOfAHandedJobThatCannotBeReadGoWithTheRun) {
    const std::string first = PlaceMail(temp.path(), "11111"), second = PlaceMail(temp.path(), "33333");
    const std::string job = temp.file("22222.xml");
    test::WriteAll(job, "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>" + first);
    RunRecord handed(temp.path(), {job, first, second});
    // Started on them: the record is the run's, here this very process.
    handed.HandTo(::getpid());
    const std::string unhanded = PlaceMail(temp.path(), "44444");

    RunMain(test::EncodeSpaces(job) + " 0 1 0");

    ASSERT_TRUE(so.errorReported);
    EXPECT_NE(firstReport().find("The job file " + job + " could not be read"), std::string::npos) << firstReport();
    EXPECT_EQ(test::FilesIn(temp.path()), (std::set<std::string>{"44444.htm", "44444_files"}));
}

TEST_F(MainTest, AnOutputWithoutATokenDeletesNothingElse) {
    const std::string source = PlaceMail(temp.path(), "12345");
    test::WriteAll(out.path() / "Inbox_LockToken", "lock");  // a token of another output
    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Inbox") + " 17 0");
    EXPECT_TRUE(Exists(out.path() / "Inbox.pdf"));
    EXPECT_TRUE(Exists(out.path() / "Inbox_LockToken"));
}

TEST_F(MainTest, AForwardedConversionGoesOnToTheMailAfterTheFileIsWritten) {
    RunOutlook();
    const std::string source = PlaceMail(temp.path(), "12345");
    // The add-in converts a forwarded item into a folder of its own in the temporary folder.
    const fs::path folder = temp.path() / "4711_Forward";
    fs::create_directory(folder);
    test::WriteAll(folder / "Inbox.pdf_LockToken", "lock");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(folder / "Inbox") + " 17 -1");

    EXPECT_TRUE(run.gblnForward);
    EXPECT_THAT(word.ArgumentsOf("Document.SaveAs"), ElementsAre((folder / "Inbox.pdf").string() + " 17"));
    EXPECT_FALSE(Exists(folder / "Inbox.pdf_LockToken"));
    // The document went to the mail, which was shown; the file attached is gone, and so is the
    // folder it left empty.
    EXPECT_EQ(outlook->Displayed().size(), 1u);
    EXPECT_FALSE(Exists(folder));
    EXPECT_TRUE(Exists(temp.path()));
    EXPECT_FALSE(so.errorReported) << firstReport();
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(run.gMailItem, nullptr);
}

TEST_F(MainTest, NothingOfTheItemIsLeftInTheTemporaryFolderWhenTheRunEnds) {
    {
        cSettings stored(so);
        stored.intExportAttachmentsToPDF = 1;
        stored.WriteSettings();
    }
    const std::string source = PlaceMail(temp.path(), "12345");
    const fs::path attachments = temp.path() / "7654321_Attachments";
    fs::create_directory(attachments);
    test::WriteAll(attachments / "Letter.rtf", "{\\rtf1 Letter}");
    test::WriteAll(attachments / "archive.zip", "PK");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Mail") + " 17 0 " +
            test::EncodeSpaces(attachments) + "/");

    EXPECT_EQ(test::FilesIn(out.path()), (std::set<std::string>{"Letter.pdf", "Mail.pdf"}));
    EXPECT_TRUE(fs::is_empty(temp.path())) << *test::FilesIn(temp.path()).begin();
    EXPECT_FALSE(so.errorReported) << firstReport();
}

TEST_F(MainTest, AForwardedConversionIntoAFolderOfTheUsersKeepsTheDocument) {
    RunOutlook();
    const std::string source = PlaceMail(temp.path(), "12345");

    RunMain(test::EncodeSpaces(source) + " " + test::EncodeSpaces(out.path() / "Inbox") + " 17 -1");

    EXPECT_EQ(outlook->Displayed().size(), 1u);
    EXPECT_EQ(test::FilesIn(out.path()), std::set<std::string>{"Inbox.pdf"});
    EXPECT_FALSE(so.errorReported) << firstReport();
}

// ---- The other modes ----

TEST_F(MainTest, AttachModeShowsOneMailWithTheFileAndDeletesIt) {
    RunOutlook();
    const fs::path pdf = temp.path() / "a b.pdf";
    test::WriteAll(pdf, "%PDF-1.4");
    RunMain(test::EncodeSpaces(pdf));
    EXPECT_EQ(outlook->Displayed().size(), 1u);
    EXPECT_FALSE(Exists(pdf));
    EXPECT_FALSE(so.errorReported) << firstReport();
    EXPECT_EQ(word.instancesMade(), 0);
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(run.gMailItem, nullptr);
}

TEST_F(MainTest, AttachModeLeavesAFileOfTheUsersAsItWas) {
    RunOutlook();
    const fs::path pdf = out.path() / "Contract signed.pdf";
    test::WriteAll(pdf, "%PDF-1.4 signed");

    RunMain(test::EncodeSpaces(pdf));

    ASSERT_EQ(DisplayedMails().size(), 1u);
    EXPECT_EQ(DisplayedMails()[0].attachments.at(0).bytes, "%PDF-1.4 signed");
    EXPECT_EQ(test::FilesIn(out.path()), std::set<std::string>{"Contract signed.pdf"});
    EXPECT_EQ(test::ReadAll(pdf), "%PDF-1.4 signed");
    EXPECT_FALSE(so.errorReported) << firstReport();
}

TEST_F(MainTest, AttachModeKeepsThePdfWhenTheMailCannotBeShown) {
    RunOutlook();
    // A profile where Outlook cannot write the shown mail.
    fs::create_directories(outlookOptions.profile);
    test::WriteAll(outlookOptions.profile / "Displayed", "in the way");
    const fs::path pdf = temp.path() / "Mail.pdf";
    test::WriteAll(pdf, "%PDF-1.4 only copy");

    RunMain(test::EncodeSpaces(pdf));

    EXPECT_EQ(test::ReadAll(pdf), "%PDF-1.4 only copy");
    ASSERT_TRUE(so.errorReported);
    EXPECT_THAT(firstReport(), testing::HasSubstr("Displayed"));
    EXPECT_EQ(processEnds, 1);
}

struct JobCase {
    const char* name;
    const char* flags;
    bool forward;
    bool merge;
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << std::boolalpha << "flags=" << test::Quoted(c.flags) << " forward=" << c.forward << " merge=" << c.merge;
}

class JobModeTest : public MainTest, public testing::WithParamInterface<JobCase> {};

TEST_P(JobModeTest, SetsTheRunFlagsFromTheCommandLine) {
    const fs::path job = temp.path() / "4711.XML";
    test::WriteAll(job, "<DocumentProcess><PDFFilePath>" + (out.path() / "All").string() +
                            "</PDFFilePath></DocumentProcess>");
    RunMain(test::EncodeSpaces(job) + GetParam().flags);
    EXPECT_EQ(run.gblnForward, GetParam().forward);
    EXPECT_EQ(run.gblnMerge, GetParam().merge);
    EXPECT_EQ(processEnds, 1);
    EXPECT_FALSE(so.errorReported) << firstReport();
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobModeTest,
                         testing::Values(JobCase{"Batch", " -1", true, false},
                                         JobCase{"MergeAppending", " 0 1 -1", false, true},
                                         JobCase{"MergeForwarded", " -1 1 0", true, true}),
                         ::pw::test::CaseName());

TEST_F(MainTest, AJobFlagThatIsNoNumberIsReportedAndTheRunStillEnds) {
    const fs::path job = temp.path() / "4711.xml";
    test::WriteAll(job, "<DocumentProcess/>");
    RunMain(test::EncodeSpaces(job) + " 0 one 0");
    ASSERT_TRUE(so.errorReported);
    EXPECT_THAT(firstReport(), testing::HasSubstr("In Function: Main.Initialize\r\n"));
    EXPECT_THAT(firstReport(), testing::HasSubstr("Exception Number: 13\r\n"));
    EXPECT_FALSE(run.gblnMerge);
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(so.objSettings, nullptr);
}

// ---- The shutdown ----

// A form that notes its unloading and may refuse it.
class NotedForm final : public forms::Form {
public:
    NotedForm(forms::FormsRuntime& runtime, std::string name, std::vector<std::string>& log, bool refuses = false)
        : Form(runtime, std::move(name)), log_(log), refuses_(refuses) {}

protected:
    void Form_QueryUnload(bool& cancel, forms::UnloadMode) override { cancel = refuses_; }
    void Form_Unload() override { log_.push_back("unload " + Name()); }

private:
    std::vector<std::string>& log_;
    bool refuses_;
};

class TerminateTest : public MainTest {
protected:
    // A reference that notes when it is let go, whoever else holds the object.
    template <class T>
    std::shared_ptr<T> Noted(std::shared_ptr<T> object, const std::string& name) {
        T* raw = object.get();
        return std::shared_ptr<T>(raw, [this, object, name](T*) mutable {
            log.push_back(name);
            object.reset();
        });
    }

    void HoldEverything() {
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->objMonitoredFolders = Noted(std::make_shared<cMonitoredFolders>(so), "settings");
        outlookOptions.profile = profile.path() / "outlook";
        outlookOptions.explorers = 0;
        outlook.emplace(outlook::MakeSimOutlook(outlookOptions, forms, activation));
        so.objOutlookApp = Noted(outlook->Application(), "Application");
        so.objNameSpace = Noted(outlook->Application()->GetNamespace("MAPI"), "NameSpace");
        so.objFSO = Noted<files::FileSystemObject>(fso, "file-system object");
        so.frmErrorReport = Noted(std::make_shared<ErrorReportForm>(so), "error form");
        run.objWordApp = std::dynamic_pointer_cast<word::Application>(activation.CreateObject("Word.Application"));
        word.onQuit = [this] { log.push_back("Word quit"); };
        run.endProcess = [this] { log.push_back("end"); };
    }

    std::vector<std::string> log;
};

TEST_F(TerminateTest, LetsGoInOrderQuitsWordUnloadsTheFormsAndEnds) {
    HoldEverything();
    NotedForm first(forms, "frmFirst", log), second(forms, "frmSecond", log);
    first.Load();
    second.Load();

    so.Terminate();

    EXPECT_THAT(log, ElementsAre("settings", "NameSpace", "Application", "file-system object", "error form",
                                 "Word quit", "unload frmSecond", "unload frmFirst", "end"));
    EXPECT_EQ(so.objSettings, nullptr);
    EXPECT_EQ(run.objWordApp, nullptr);
    EXPECT_TRUE(forms.loadedForms().empty());
}

TEST_F(TerminateTest, AFormThatRefusesToUnloadStillLetsTheProcessEnd) {
    HoldEverything();
    word.FailNext("Application.Quit", word::Disconnected("Quit"));
    NotedForm first(forms, "frmFirst", log), stubborn(forms, "frmStubborn", log, true);
    first.Load();
    stubborn.Load();

    Terminate(run);

    // The loop stops at the form that refused; the forms before it stay loaded.
    EXPECT_EQ(log.back(), "end");
    EXPECT_THAT(log, testing::Not(testing::Contains("unload frmFirst")));
    EXPECT_TRUE(first.Loaded());
    EXPECT_TRUE(stubborn.Loaded());
    EXPECT_EQ(run.objWordApp, nullptr);
}

TEST_F(TerminateTest, RunsWithNothingHeld) {
    Terminate(run);
    Terminate(run);
    EXPECT_EQ(processEnds, 2);
}

}  // namespace
}  // namespace pw
