#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "export/AttachmentSaving.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::PartSpec;

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class AttachmentSavingTest : public test::ExportBed {
protected:
    AttachmentSavingTest() { fs::create_directories(Out()); }

    std::shared_ptr<outlook::Item> Mail(const std::vector<PartSpec>& parts) {
        Put("mail.eml", test::MailWithParts("With parts", parts));
        StartOutlook();
        return Find("With parts");
    }

    // The output folder the attachments folder is made in, outside the temporary folder.
    fs::path Out() const { return documents.path() / "out"; }
    std::string Save(const std::shared_ptr<outlook::Item>& item, const AttachmentFolderOptions& options = {}) {
        return subSaveAttachmentsToFolder(so, item, Out().string() + "/", "Report", options);
    }

    test::ScopedTempDir documents;
};

TEST_F(AttachmentSavingTest, AnItemWithoutAttachmentsMakesNoFolder) {
    Put("plain.eml", test::ItemText("IPM.Note", "Plain"));
    StartOutlook();
    EXPECT_EQ(Save(Find("Plain")), "");
    EXPECT_TRUE(FilesIn(Out()).empty());
    EXPECT_FALSE(reported());
}

TEST_F(AttachmentSavingTest, AttachmentsGoIntoTheFolderNamedAfterTheBase) {
    auto item = Mail({{"Figures Q3.pdf", "%PDF-1.4 figures"}, {"notes.txt", "some notes"}});
    EXPECT_EQ(Save(item), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), (std::set<std::string>{"Figures Q3.pdf", "notes.txt"}));
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "Figures Q3.pdf"), "%PDF-1.4 figures");
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "notes.txt"), "some notes");
}

TEST_F(AttachmentSavingTest, AnExistingFolderGetsAFreshNameWithFourDigits) {
    auto item = Mail({{"new.pdf", "new"}});
    fs::create_directories(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / "old.pdf", "old");
    // The first four digits drawn name a folder that exists too: drawn again.
    fs::create_directories(Out() / "Report_Attachments4321");
    Draw({{4321, test::kFourDigits}, {5678, test::kFourDigits}});
    EXPECT_EQ(Save(item), (Out() / "Report_Attachments5678/").string());
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments5678"), std::set<std::string>{"new.pdf"});
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"old.pdf"});
    EXPECT_TRUE(FilesIn(Out() / "Report_Attachments4321").empty());
}

TEST_F(AttachmentSavingTest, ANameTakenByAnotherExportInTheMeantimeIsDrawnAgain) {
    auto item = Mail({{"new.pdf", "new"}});
    Draw({{4321, test::kFourDigits}});
    fso->FailNext("CreateFolder", Err(errnum::FileAlreadyExists, "File already exists", "Scripting.FileSystemObject"));
    EXPECT_EQ(Save(item), (Out() / "Report_Attachments4321/").string());
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments4321"), std::set<std::string>{"new.pdf"});
}

TEST_F(AttachmentSavingTest, ReplacingAnExistingFolderLeavesOnlyTheNewAttachments) {
    auto item = Mail({{"new.pdf", "new"}});
    fs::create_directories(Out() / "Report_Attachments" / "sub");
    test::WriteAll(Out() / "Report_Attachments" / "old.pdf", "old");
    EXPECT_EQ(Save(item, {.replaceExisting = true}), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"new.pdf"});
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
}

struct ExclusionCase {
    const char* name;
    bool excludeInline, excludeHidden;
    std::set<std::string> saved;
};

void PrintTo(const ExclusionCase& c, std::ostream* os) { *os << c.excludeInline << c.excludeHidden; }

class ExclusionTest : public AttachmentSavingTest, public testing::WithParamInterface<ExclusionCase> {};

TEST_P(ExclusionTest, InlineAndHiddenAttachmentsAreLeftOutOnRequest) {
    // Inline are the pictures the body shows; a content id the body does not use (some mail
    // programs give every part one) makes no inline picture.
    Put("mail.eml", test::MailWithParts("With parts",
                                        {{"plain.pdf", "p"},
                                         {"inline.png", "i", "image001.png@01DA"},
                                         {"hidden.dat", "h", "", true},
                                         {"hidden-inline.png", "hi", "image002.png@01DA", true},
                                         {"blank-id.png", "b", "   "},
                                         {"unused-id.txt", "u", "part5.0A1B2C3D@example.com"}},
                                        "<p><img src=\"cid:image001.png@01DA\"><img src=\"cid:image002.png@01DA\">"
                                        "<img src=\"cid:%20%20%20\"></p>"));
    StartOutlook();
    Save(Find("With parts"),
         {.excludeInline = GetParam().excludeInline, .excludeHidden = GetParam().excludeHidden});
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Exclusions, ExclusionTest,
    testing::Values(
        ExclusionCase{"KeepAll", false, false,
                      {"plain.pdf", "inline.png", "hidden.dat", "hidden-inline.png", "blank-id.png", "unused-id.txt"}},
        // A content id of blanks is no content id.
        ExclusionCase{"LeaveOutInline", true, false, {"plain.pdf", "hidden.dat", "blank-id.png", "unused-id.txt"}},
        ExclusionCase{"LeaveOutHidden", false, true, {"plain.pdf", "inline.png", "blank-id.png", "unused-id.txt"}},
        ExclusionCase{"LeaveOutBoth", true, true, {"plain.pdf", "blank-id.png", "unused-id.txt"}}),
    ::pw::test::CaseName());

// The settings say what is left out; how the folder is had stays as the caller asks.
TEST_F(AttachmentSavingTest, TheSettingsSayWhichAttachmentsAreLeftOut) {
    for (const ExclusionCase& c : {ExclusionCase{"KeepAll", false, false, {}}, ExclusionCase{"Inline", true, false, {}},
                                   ExclusionCase{"Hidden", false, true, {}}, ExclusionCase{"Both", true, true, {}}}) {
        // A setting is a number; any but 0 is on.
        settings().intExcludeInlineImages = c.excludeInline ? -1 : 0;
        settings().intExcludeHiddenAttachments = c.excludeHidden ? 1 : 0;
        const AttachmentFolderOptions asIs = AttachmentOptionsFromSettings(settings(), {.useAsIs = true});
        EXPECT_EQ(asIs.excludeInline, c.excludeInline) << c.name;
        EXPECT_EQ(asIs.excludeHidden, c.excludeHidden) << c.name;
        EXPECT_TRUE(asIs.useAsIs) << c.name;
        EXPECT_FALSE(asIs.replaceExisting) << c.name;
        // The settings decide even over exclusions the caller gave.
        const AttachmentFolderOptions replacing =
            AttachmentOptionsFromSettings(settings(), {.excludeInline = true, .excludeHidden = true, .replaceExisting = true});
        EXPECT_EQ(replacing.excludeInline, c.excludeInline) << c.name;
        EXPECT_EQ(replacing.excludeHidden, c.excludeHidden) << c.name;
        EXPECT_FALSE(replacing.useAsIs) << c.name;
        EXPECT_TRUE(replacing.replaceExisting) << c.name;
    }
}

// Pine and Exchange give ordinary attachments a content id: with inline pictures left out they are
// still saved, since the body shows none of them.
TEST_F(AttachmentSavingTest, AttachmentsWithAContentIdTheBodyDoesNotUseAreSaved) {
    PutFixture("Files from the archive.eml");
    StartOutlook();
    Save(Find("Files from the archive"), {.excludeInline = true});
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), (std::set<std::string>{"label.jpg", "notes.txt"}));
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "notes.txt"),
              "Shelf 4, box 12: letters 1921-1930.\r\nShelf 5, box 2: photographs.\r\n");
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "label.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

struct ClashCase {
    const char* name;
    std::string fileName;
    std::string clashName;  // with the digits 4321
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << test::Quoted(c.fileName); }

class ClashTest : public AttachmentSavingTest, public testing::WithParamInterface<ClashCase> {};

TEST_P(ClashTest, AClashingFileIsKeptAndTheAttachmentGetsANewName) {
    auto item = Mail({{GetParam().fileName, "new"}});
    fs::create_directories(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / GetParam().fileName, "old");
    Draw({{4321, test::kFourDigits}});
    EXPECT_EQ(Save(item, {.useAsIs = true}), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / GetParam().fileName), "old");
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / GetParam().clashName), "new");
}

INSTANTIATE_TEST_SUITE_P(Names, ClashTest,
                         testing::Values(ClashCase{"Pdf", "report.pdf", "report_4321.pdf"},
                                         ClashCase{"DoubleExtension", "a.pdf.pdf", "a_4321.pdf"},
                                         // No point, no extension: the digits go at the end.
                                         ClashCase{"NoExtension", "README", "README_4321"}),
                         ::pw::test::CaseName());

TEST_F(AttachmentSavingTest, ANewNameThatIsTakenTooIsDrawnAgain) {
    auto item = Mail({{"report.pdf", "new"}});
    fs::create_directories(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / "report.pdf", "old");
    test::WriteAll(Out() / "Report_Attachments" / "report_4321.pdf", "older");
    Draw({{4321, test::kFourDigits}, {5678, test::kFourDigits}});
    Save(item, {.useAsIs = true});
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "report_4321.pdf"), "older");
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "report_5678.pdf"), "new");
}

TEST_F(AttachmentSavingTest, WithOverwriteOnAClashingFileIsReplaced) {
    auto item = Mail({{"report.pdf", "new"}});
    settings().intOverwriteAttachments = 1;
    fs::create_directories(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / "report.pdf", "old and longer");
    Save(item, {.useAsIs = true});
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"report.pdf"});
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "report.pdf"), "new");
}

TEST_F(AttachmentSavingTest, WithOverwriteOnAFileThatCannotBeDeletedGetsANewName) {
    auto item = Mail({{"report.pdf", "new"}});
    settings().intOverwriteAttachments = 1;
    fs::create_directories(Out() / "Report_Attachments");
    test::WriteAll(Out() / "Report_Attachments" / "report.pdf", "locked");
    fso->FailNext("DeleteFile", Err(errnum::PermissionDenied, "Permission denied", "Scripting.FileSystemObject"));
    Draw({{4321, test::kFourDigits}});
    Save(item, {.useAsIs = true});
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "report.pdf"), "locked");
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / "report_4321.pdf"), "new");
    EXPECT_FALSE(reported());
}

struct OutsideCase {
    const char* name;
    std::string fileName;
    std::string savedAs;  // "######": a generated six-digit name
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << test::Quoted(c.fileName); }

class OutsideNameTest : public AttachmentSavingTest, public testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideNameTest, NoAttachmentIsWrittenOutsideTheFolder) {
    auto item = Mail({{GetParam().fileName, "payload"}});
    Draw({{123456, test::kSixDigits}});
    EXPECT_EQ(Save(item), (Out() / "Report_Attachments/").string());
    const std::string expected = GetParam().savedAs == "######" ? "123456" : GetParam().savedAs;
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), std::set<std::string>{expected});
    EXPECT_EQ(test::ReadAll(Out() / "Report_Attachments" / expected), "payload");
    // Nothing beside the folder or above the output folder.
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
    EXPECT_EQ(FilesIn(documents.path()), std::set<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideNameTest,
                         testing::Values(OutsideCase{"ParentFolders", "../../x", "x"}, OutsideCase{"SubFolder", "a/b", "b"},
                                         OutsideCase{"BackslashParentFolders", "..\\\\..\\\\evil.exe", "evil.exe"}, OutsideCase{"ParentOnly", "..", "######"},
                                         OutsideCase{"SubThenParent", "sub/..", "######"}, OutsideCase{"FolderOnly", "dir/", "######"},
                                         OutsideCase{"ColonAndQuestionMark", "Re: a?b.pdf", "Re- ab.pdf"}),
                         ::pw::test::CaseName());

// A mail whose only attachments are the pictures of its body, saved without them: the folder the
// user asked for is there all the same, empty, and named to the caller.
TEST_F(AttachmentSavingTest, AnItemWithNothingToSaveStillGetsItsFolder) {
    Put("mail.eml", test::MailWithParts("Pictures only",
                                        {{"image001.png", "i", "image001.png@01DA"}, {"image002.png", "j", "image002.png@01DA"}},
                                        "<p><img src=\"cid:image001.png@01DA\"><img src=\"cid:image002.png@01DA\"></p>"));
    StartOutlook();
    auto item = Find("Pictures only");
    EXPECT_EQ(Save(item, {.excludeInline = true}), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
    EXPECT_TRUE(FilesIn(Out() / "Report_Attachments").empty());
    // A folder found there is the user's: taken as it is, and it stays.
    EXPECT_EQ(Save(item, {.excludeInline = true, .useAsIs = true}), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(FilesIn(Out()), std::set<std::string>{"Report_Attachments"});
    EXPECT_FALSE(reported());
}

struct UnfilledCase {
    const char* name;
    bool noLibrary;        // else the clash test fails once the folder is made
    bool inTemporaryFolder;
};

void PrintTo(const UnfilledCase& c, std::ostream* os) {
    *os << std::boolalpha << "noLibrary=" << c.noLibrary << " inTemporaryFolder=" << c.inTemporaryFolder;
}

class UnfilledFolderTest : public AttachmentSavingTest, public testing::WithParamInterface<UnfilledCase> {};

// The folder was made but its name is not handed on: beside the output it stays, as made; in the
// temporary folder nobody would ever take it away, so it goes.
TEST_P(UnfilledFolderTest, AFolderWhoseNameIsNotHandedOnStaysOnlyOutsideTheTemporaryFolder) {
    const auto& c = GetParam();
    auto item = Mail({{"report.pdf", "new"}});
    if (c.noLibrary) safemapi::UnregisterSimSafeMapi(activation);
    else fso->FailNext("FileExists", Err(errnum::PermissionDenied, "Permission denied", "Scripting.FileSystemObject"));
    const fs::path parent = c.inTemporaryFolder ? temp.path() : Out();
    const std::set<std::string> before = FilesIn(parent);

    EXPECT_EQ(subSaveAttachmentsToFolder(so, item, parent.string(), "1234567", {.excludeInline = true, .useAsIs = true}),
              "");

    std::set<std::string> expected = before;
    if (!c.inTemporaryFolder) expected.insert("1234567_Attachments");
    EXPECT_EQ(FilesIn(parent), expected);
    if (!c.inTemporaryFolder) {
        EXPECT_TRUE(FilesIn(parent / "1234567_Attachments").empty());
    }
    // The library that cannot be made is told of where it is made; an error here is reported.
    if (c.noLibrary) EXPECT_FALSE(reported());
    else expectReport("Main.subSaveAttachmentsToFolder", errnum::PermissionDenied);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnfilledFolderTest,
                         testing::Values(UnfilledCase{"NoLibraryBesideTheOutput", true, false},
                                         UnfilledCase{"NoLibraryInTheTemporaryFolder", true, true},
                                         UnfilledCase{"ErrorBesideTheOutput", false, false},
                                         UnfilledCase{"ErrorInTheTemporaryFolder", false, true}),
                         ::pw::test::CaseName());

TEST_F(AttachmentSavingTest, UsedAsItIsAMissingFolderIsMade) {
    auto item = Mail({{"report.pdf", "new"}});
    EXPECT_EQ(Save(item, {.useAsIs = true}), (Out() / "Report_Attachments/").string());
    EXPECT_EQ(FilesIn(Out() / "Report_Attachments"), std::set<std::string>{"report.pdf"});
}

TEST_F(AttachmentSavingTest, AnErrorTestingTheFolderIsReported) {
    auto item = Mail({{"report.pdf", "new"}});
    fso->FailNext("FolderExists", Err(errnum::PermissionDenied, "Permission denied", "Scripting.FileSystemObject"));
    EXPECT_EQ(Save(item), "");
    expectReport("Main.subSaveAttachmentsToFolder", errnum::PermissionDenied);
}

}  // namespace
}  // namespace pw
