#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/core/Err.h"
#include "platform/files/LinuxFileSystemObject.h"
#include "platform/files/TempPath.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;

class LinuxFileSystemObjectTest : public testing::Test {
protected:
    test::ScopedTempDir dir;
    std::string temporary = dir.file("private");
    std::shared_ptr<FileSystemObject> fso = MakeLinuxFileSystemObject(temporary);

    template <class F>
    static std::int32_t NumberRaised(F&& call) {
        try {
            call();
        } catch (const Err& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(LinuxFileSystemObjectTest, FileExistsOnlyForFiles) {
    test::WriteAll(dir.file("a.txt"), "x");
    EXPECT_TRUE(fso->FileExists(dir.file("a.txt")));
    EXPECT_FALSE(fso->FileExists(dir.path().string()));
    EXPECT_FALSE(fso->FileExists(dir.file("missing.txt")));
    EXPECT_FALSE(fso->FileExists(""));
}

TEST_F(LinuxFileSystemObjectTest, DeleteFileRemovesReadOnlyFilesAndRaisesForMissingOnes) {
    const auto path = dir.file("locked.txt");
    test::WriteAll(path, "x");
    fs::permissions(path, fs::perms::owner_read);
    fso->DeleteFile(path, true);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(NumberRaised([&] { fso->DeleteFile(path, true); }), errnum::FileNotFound);
}

TEST_F(LinuxFileSystemObjectTest, DeletingALinkToAFolderKeepsTheFolder) {
    fs::create_directory(dir.file("kept"));
    test::WriteAll(dir.file("kept/a.txt"), "x");
    fs::create_directory_symlink(dir.file("kept"), dir.file("link"));
    fso->DeleteFolder(dir.file("link"), true);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("link"))));
    EXPECT_TRUE(fs::exists(dir.file("kept/a.txt")));
}

TEST_F(LinuxFileSystemObjectTest, DeleteFolderRemovesItWithItsContentAndRaisesForAMissingOne) {
    const auto folder = dir.path() / "12345_files";
    fs::create_directories(folder / "sub");
    test::WriteAll(folder / "sub" / "image001.png", "x");
    EXPECT_TRUE(fso->FolderExists(folder.string()));
    EXPECT_FALSE(fso->FolderExists(dir.file("missing")));
    fso->DeleteFolder(folder.string(), true);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(NumberRaised([&] { fso->DeleteFolder(folder.string(), true); }), errnum::PathNotFound);
    test::WriteAll(dir.file("plain.txt"), "x");
    EXPECT_EQ(NumberRaised([&] { fso->DeleteFolder(dir.file("plain.txt"), true); }), errnum::PathNotFound);
    EXPECT_TRUE(fs::exists(dir.file("plain.txt")));
}

TEST_F(LinuxFileSystemObjectTest, BaseNameIsTheLastElementWithoutItsExtension) {
    EXPECT_EQ(fso->GetBaseName("/tmp/12345.htm"), "12345");
    EXPECT_EQ(fso->GetBaseName("/tmp/report.final.pdf"), "report.final");
    EXPECT_EQ(fso->GetBaseName("/tmp/folder/"), "folder");
    EXPECT_EQ(fso->GetBaseName("README"), "README");
}

TEST_F(LinuxFileSystemObjectTest, TempNamesHaveTheRuntimesForm) {
    const std::regex form("rad[0-9A-F]{5}\\.tmp");
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(std::regex_match(fso->GetTempName(), form));
}

TEST_F(LinuxFileSystemObjectTest, OnlyTheTemporarySpecialFolderIsKnown) {
    EXPECT_EQ(fso->GetSpecialFolder(TemporaryFolder), temporary);
    EXPECT_EQ(NumberRaised([&] { fso->GetSpecialFolder(WindowsFolder); }), errnum::InvalidProcedureCall);
}

TEST_F(LinuxFileSystemObjectTest, TheTemporaryFolderIsMadePrivateAndCheckedAtEveryCall) {
    EXPECT_EQ(fso->GetSpecialFolder(TemporaryFolder), temporary);
    EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::all, fs::perms::owner_all);
    // Opened to others after the first call: the next call refuses it.
    fs::permissions(temporary, fs::perms::group_all, fs::perm_options::add);
    EXPECT_EQ(NumberRaised([&] { fso->GetSpecialFolder(TemporaryFolder); }), errnum::PermissionDenied);
}

TEST_F(LinuxFileSystemObjectTest, TextWrittenReadsBackByteForByte) {
    const std::string text = "line one\r\nZ\xC3\xBCrich \xE2\x82\xAC\nno end";
    auto out = fso->CreateTextFile(dir.file("t.txt"), true);
    out->Write(text);
    out->Close();
    auto in = fso->OpenTextFile(dir.file("t.txt"));
    EXPECT_FALSE(in->AtEndOfStream());
    EXPECT_EQ(in->ReadAll(), text);
    EXPECT_TRUE(in->AtEndOfStream());
    EXPECT_EQ(NumberRaised([&] { in->ReadAll(); }), errnum::InputPastEnd);
}

TEST_F(LinuxFileSystemObjectTest, StreamErrors) {
    test::WriteAll(dir.file("there.txt"), "old");
    EXPECT_EQ(NumberRaised([&] { fso->CreateTextFile(dir.file("there.txt"), false); }), errnum::FileAlreadyExists);
    EXPECT_EQ(test::ReadAll(dir.file("there.txt")), "old");
    EXPECT_EQ(NumberRaised([&] { fso->OpenTextFile(dir.file("missing.txt")); }), errnum::FileNotFound);
    EXPECT_EQ(NumberRaised([&] { fso->CreateTextFile(dir.file("no/such/folder.txt"), true); }), errnum::FileNotFound);
    EXPECT_EQ(NumberRaised([&] { fso->OpenTextFile(dir.file("there.txt"))->Write("x"); }), errnum::BadFileMode);
}

TEST_F(LinuxFileSystemObjectTest, AnEmptyFileIsAtItsEndAtOnce) {
    test::WriteAll(dir.file("empty.txt"), "");
    EXPECT_TRUE(fso->OpenTextFile(dir.file("empty.txt"))->AtEndOfStream());
}

TEST_F(LinuxFileSystemObjectTest, ReplaceFilePutsTheNewFileInPlaceOfAReadOnlyOne) {
    const auto target = dir.file("target.txt");
    test::WriteAll(target, "old");
    fs::permissions(target, fs::perms::owner_read);
    test::WriteAll(dir.file("new.txt"), "new");
    fso->ReplaceFile(target, dir.file("new.txt"));
    EXPECT_EQ(test::ReadAll(target), "new");
    EXPECT_FALSE(fs::exists(dir.file("new.txt")));
}

TEST_F(LinuxFileSystemObjectTest, ReplaceFileRefusesAFolderAndKeepsBoth) {
    fs::create_directory(dir.file("folder"));
    test::WriteAll(dir.file("folder/inside.txt"), "kept");
    test::WriteAll(dir.file("new.txt"), "new");
    EXPECT_NE(NumberRaised([&] { fso->ReplaceFile(dir.file("folder"), dir.file("new.txt")); }), 0);
    EXPECT_EQ(test::ReadAll(dir.file("folder/inside.txt")), "kept");
    EXPECT_EQ(test::ReadAll(dir.file("new.txt")), "new");
}

TEST_F(LinuxFileSystemObjectTest, CreateFolderMakesOneLevelAndRefusesWhatExists) {
    fso->CreateFolder(dir.file("Mail_Attachments_PDF"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Mail_Attachments_PDF"));
    EXPECT_EQ(NumberRaised([&] { fso->CreateFolder(dir.file("Mail_Attachments_PDF")); }), errnum::FileAlreadyExists);
    test::WriteAll(dir.file("plain.txt"), "x");
    EXPECT_EQ(NumberRaised([&] { fso->CreateFolder(dir.file("plain.txt")); }), errnum::FileAlreadyExists);
    EXPECT_EQ(NumberRaised([&] { fso->CreateFolder(dir.file("missing/sub")); }), errnum::PathNotFound);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST_F(LinuxFileSystemObjectTest, GetFolderFilesListsTheFilesDirectlyInsideWithTheirPaths) {
    test::WriteAll(dir.file("a.docx"), "a");
    test::WriteAll(dir.file("b c.pdf"), "b");
    fs::create_directories(dir.path() / "sub");
    test::WriteAll(dir.file("sub/inner.txt"), "x");
    EXPECT_THAT(fso->GetFolderFiles(dir.path().string()),
                testing::UnorderedElementsAre(dir.file("a.docx"), dir.file("b c.pdf")));
    fs::create_directories(dir.path() / "empty");
    EXPECT_TRUE(fso->GetFolderFiles(dir.file("empty")).empty());
    EXPECT_EQ(NumberRaised([&] { fso->GetFolderFiles(dir.file("missing")); }), errnum::PathNotFound);
    EXPECT_EQ(NumberRaised([&] { fso->GetFolderFiles(dir.file("a.docx")); }), errnum::PathNotFound);
}

TEST_F(LinuxFileSystemObjectTest, CopyFileOverwritesOnlyWhenAskedAndNeedsAnExistingSource) {
    test::WriteAll(dir.file("scan.pdf"), "new");
    test::WriteAll(dir.file("taken.pdf"), "old");
    EXPECT_EQ(NumberRaised([&] { fso->CopyFile(dir.file("scan.pdf"), dir.file("taken.pdf"), false); }),
              errnum::FileAlreadyExists);
    EXPECT_EQ(test::ReadAll(dir.file("taken.pdf")), "old");
    fso->CopyFile(dir.file("scan.pdf"), dir.file("taken.pdf"), true);
    EXPECT_EQ(test::ReadAll(dir.file("taken.pdf")), "new");
    fso->CopyFile(dir.file("scan.pdf"), dir.file("copy.pdf"), false);
    EXPECT_EQ(test::ReadAll(dir.file("copy.pdf")), "new");
    EXPECT_EQ(test::ReadAll(dir.file("scan.pdf")), "new");
    EXPECT_EQ(NumberRaised([&] { fso->CopyFile(dir.file("missing.pdf"), dir.file("x.pdf"), true); }),
              errnum::FileNotFound);
    EXPECT_NE(NumberRaised([&] { fso->CopyFile(dir.file("scan.pdf"), dir.file("nowhere/x.pdf"), true); }), 0);
}

TEST_F(LinuxFileSystemObjectTest, ACopyOverALinkReplacesTheLinkedFileAndLeavesNothingBeside) {
    test::WriteAll(dir.file("scan.pdf"), "new");
    fs::create_directory(dir.path() / "Archive");
    test::WriteAll(dir.path() / "Archive" / "merged.pdf", "old");
    fs::permissions(dir.path() / "Archive" / "merged.pdf", fs::perms::owner_read |
                                                                            fs::perms::owner_write);
    fs::create_symlink("Archive/merged.pdf", dir.path() / "merged.pdf");

    fso->CopyFile(dir.file("scan.pdf"), dir.file("merged.pdf"), true);
    EXPECT_EQ(NumberRaised([&] { fso->CopyFile(dir.file("scan.pdf"), dir.file("merged.pdf"), false); }),
              errnum::FileAlreadyExists);

    EXPECT_TRUE(fs::is_symlink(dir.path() / "merged.pdf"));
    EXPECT_EQ(test::ReadAll(dir.path() / "Archive" / "merged.pdf"), "new");
    EXPECT_EQ(fs::status(dir.path() / "Archive" / "merged.pdf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::FilesIn(dir.path() / "Archive"), std::set<std::string>{"merged.pdf"});
    EXPECT_EQ(test::FilesIn(dir.path()), (std::set<std::string>{"Archive", "merged.pdf", "scan.pdf"}));
}

struct TempCase {
    const char* name;
    const char* tmpdir;
    std::string expected;
    friend void PrintTo(const TempCase& c, std::ostream* os) { *os << (c.tmpdir ? test::Quoted(c.tmpdir) : "(unset)"); }
};

class TempPathForTest : public testing::TestWithParam<TempCase> {};

TEST_P(TempPathForTest, FollowsTmpdirElseTmp) { EXPECT_EQ(TempPathFor(GetParam().tmpdir), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Values, TempPathForTest,
                         testing::Values(TempCase{"Unset", nullptr, "/tmp/"}, TempCase{"Empty", "", "/tmp/"},
                                         TempCase{"Folder", "/var/tmp", "/var/tmp/"},
                                         TempCase{"TrailingSlashes", "/var/tmp//", "/var/tmp/"},
                                         TempCase{"Root", "/", "/"},
                                         TempCase{"NameWithSpace", "/my temp.tmp", "/my temp.tmp/"}),
                         ::pw::test::CaseName());

TEST(TempPathTest, ThePrivateFolderIsNamedByTheUserUnderTmpdirElseTmp) {
    EXPECT_EQ(PrivateTempFolderFor("/var/tmp/", 1000), "/var/tmp/parchwise-1000");
    EXPECT_EQ(PrivateTempFolderFor(nullptr, 0), "/tmp/parchwise-0");
}

}  // namespace
}  // namespace pw::files
