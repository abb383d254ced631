#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/files/TempPath.h"
#include "shared/FileModule.h"
#include "tests/support/CaseName.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class FileModuleTest : public testing::Test {
protected:
    test::SharedBed bed;
    SharedObjects& so = bed.so;

    Err Refusal(std::int32_t number = errnum::PermissionDenied) { return Err(number, "Permission denied", "test"); }
    // Files in the folder other than the named ones: leftovers of a failed save would show here.
    std::vector<std::string> Others(const fs::path& folder, std::vector<std::string> known) {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const auto name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
        }
        return others;
    }
};

struct RandomCase {
    const char* name;
    double fraction;
    std::int32_t lower, upper, expected;
    friend void PrintTo(const RandomCase& c, std::ostream* os) {
        *os << c.fraction << " in " << c.lower << ".." << c.upper;
    }
};

class RandomNumberTest : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomNumberTest, StaysWithinLowerAndUpperMinusOne) {
    test::SharedBed bed;
    bed.so.random = std::make_unique<test::FixedRandom>(std::deque<double>{GetParam().fraction});
    EXPECT_EQ(RandomNumber(bed.so, GetParam().lower, GetParam().upper), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomNumberTest,
                         testing::Values(RandomCase{"LowestFraction", 0.0, 1000, 9999, 1000},
                                         RandomCase{"HighestFraction", std::nextafter(1.0, 0.0), 1000, 9999, 9998},
                                         RandomCase{"MiddleFraction", 0.5, 1000000, 9999999, 5499999},
                                         RandomCase{"HighestFractionFiveDigits", std::nextafter(1.0, 0.0), 10000, 99999,
                                                    99998},
                                         RandomCase{"NegativeLower", 0.999, -10, 10, 9},
                                         RandomCase{"WholeInt32Range", std::nextafter(1.0, 0.0), INT32_MIN, INT32_MAX,
                                                    INT32_MAX - 1},
                                         RandomCase{"EmptyRange", 0.0, 5, 5, 5}),
                         ::pw::test::CaseName());

TEST_F(FileModuleTest, RandomNumbersFromTheRealSourceNeverReachTheUpperBound) {
    for (int i = 0; i < 10000; ++i) {
        const auto n = RandomNumber(so, 1000, 9999);
        ASSERT_GE(n, 1000);
        ASSERT_LE(n, 9998);
    }
}

TEST_F(FileModuleTest, InitializeMakesTheFileSystemObjectOnce) {
    FileModule::Initialize(so);
    ASSERT_EQ(so.objFSO, bed.fso);
    bed.activation.Unregister("Scripting.FileSystemObject");
    FileModule::Initialize(so);
    EXPECT_EQ(so.objFSO, bed.fso);
}

TEST_F(FileModuleTest, InitializeReportsWhenNoFileSystemObjectCanBeMade) {
    bed.RefuseClass("Scripting.FileSystemObject");
    FileModule::Initialize(so);
    EXPECT_EQ(so.objFSO, nullptr);
    EXPECT_TRUE(so.fsoReregistered);
    // Two attempts (directly and by ProgID) before the re-registration and two after it.
    EXPECT_EQ(bed.creations.size(), 4u);
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], HasSubstr("In Function: FileModule.Initialize\r\n"));
    EXPECT_THAT(bed.reports[0], HasSubstr("Exception Number: 429\r\n"));

    bed.creations.clear();
    FileModule::Initialize(so);
    EXPECT_EQ(bed.creations.size(), 2u);  // no second re-registration in this run
}

TEST_F(FileModuleTest, TemporaryPathComesFromTheFileSystemObject) {
    EXPECT_EQ(TemporaryPath(so), bed.temp.path().string());
}

TEST_F(FileModuleTest, TemporaryPathFallsBackToGetTempPathA) {
    const test::ScopedEnv tmpdir("TMPDIR", bed.temp.path().string());
    FileModule::Initialize(so);
    bed.fso->FailNext("GetSpecialFolder", Refusal());
    const std::string path = TemporaryPath(so);
    EXPECT_EQ(path, files::GetTempPathA());
    EXPECT_EQ(path.back(), '/');
    EXPECT_TRUE(bed.reports.empty());
}

TEST_F(FileModuleTest, ATemporaryFolderOthersCanReachIsRefusedWithItsName) {
    const test::ScopedEnv tmpdir("TMPDIR", bed.temp.path().string());
    test::WriteAll(files::TemporaryFolderFromEnvironment(), "not a folder");
    fs::permissions(bed.temp.path(), fs::perms::others_all, fs::perm_options::add);
    FileModule::Initialize(so);

    const Err raised = test::RaisedBy([&] { TemporaryPath(so); });

    EXPECT_EQ(raised.number(), errnum::PermissionDenied);
    EXPECT_THAT(raised.description(), HasSubstr(files::TemporaryFolderFromEnvironment()));
}

TEST_F(FileModuleTest, SaveFileWritesAndReplacesAFile) {
    const auto path = bed.temp.file("job.xml");
    EXPECT_EQ(SaveFile(so, path, "first"), path);
    EXPECT_EQ(test::ReadAll(path), "first");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(SaveFile(so, path, "lock"), path);
    EXPECT_EQ(test::ReadAll(path), "lock");
    EXPECT_TRUE(Others(bed.temp.path(), {"job.xml"}).empty());
    EXPECT_TRUE(bed.reports.empty());
}

TEST_F(FileModuleTest, SaveFileWithoutAPathWritesANdfFileInTheTemporaryFolder) {
    const std::string path = SaveFile(so, "", "text");
    EXPECT_TRUE(std::regex_match(path, std::regex(std::regex_replace(bed.temp.path().string(), std::regex("[.]"), "\\.") +
                                                  "/rad[0-9A-F]{5}\\.ndf")))
        << path;
    EXPECT_EQ(test::ReadAll(path), "text");
    EXPECT_EQ(so.saveFileFolder, bed.temp.path().string());
}

TEST_F(FileModuleTest, OnlyTheTempNamesEndingChanges) {
    // A temporary folder whose own name holds ".tmp" keeps it.
    const auto folder = bed.temp.path() / "work.tmp.d";
    fs::create_directory(folder);
    so.saveFileFolder = folder.string();
    const std::string path = SaveFile(so, "", "text");
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    EXPECT_EQ(fs::path(path).extension(), ".ndf");
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(FileModuleTest, TheTemporaryFolderIsRememberedForTheRun) {
    SaveFile(so, "", "one");
    FileModule::Initialize(so);
    bed.fso->FailNext("GetSpecialFolder", Refusal());  // would change the folder if it were asked again
    const std::string second = SaveFile(so, "", "two");
    EXPECT_EQ(fs::path(second).parent_path(), bed.temp.path());
}

struct FailedSaveCase {
    const char* name;
    const char* failingMember;
    std::int16_t statement;
    friend void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.failingMember; }
};

class FailedSaveTest : public FileModuleTest, public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    const auto path = bed.temp.file("report.txt");
    test::WriteAll(path, "old content");
    FileModule::Initialize(so);
    bed.fso->FailNext(GetParam().failingMember, Refusal());
    EXPECT_EQ(SaveFile(so, path, "new content"), "");
    EXPECT_EQ(test::ReadAll(path), "old content");
    EXPECT_TRUE(Others(bed.temp.path(), {"report.txt"}).empty());
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], HasSubstr("At Line: " + std::to_string(GetParam().statement) + "\r\n"));
    EXPECT_THAT(bed.reports[0], HasSubstr("In Function: FileModule.SaveFile\r\n"));
    EXPECT_THAT(bed.reports[0], HasSubstr("Exception Number: 70\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Members, FailedSaveTest,
                         testing::Values(FailedSaveCase{"CreatingTheFile", "CreateTextFile", 30},
                                         FailedSaveCase{"Writing", "Write", 40}, FailedSaveCase{"Closing", "Close", 40},
                                         FailedSaveCase{"Replacing", "ReplaceFile", 50}),
                         test::CaseName());

TEST_F(FileModuleTest, SaveFileOntoAFolderIsReported) {
    fs::create_directory(bed.temp.file("folder"));
    EXPECT_EQ(SaveFile(so, bed.temp.file("folder"), "x"), "");
    EXPECT_TRUE(Others(bed.temp.path(), {"folder"}).empty());
    EXPECT_EQ(bed.reports.size(), 1u);
}

TEST_F(FileModuleTest, ReadFileGivesTheWholeText) {
    const std::string text = "<DocumentProcess>\r\n\xC3\xA4</DocumentProcess>";
    test::WriteAll(bed.temp.file("a.xml"), text);
    EXPECT_EQ(ReadFile(so, bed.temp.file("a.xml")), text);
}

TEST_F(FileModuleTest, ReadFileGivesTheEmptyTextQuietlyForMissingEmptyOrUnopenableFiles) {
    test::WriteAll(bed.temp.file("empty.txt"), "");
    test::WriteAll(bed.temp.file("locked.txt"), "x");
    EXPECT_EQ(ReadFile(so, bed.temp.file("missing.txt")), "");
    EXPECT_EQ(ReadFile(so, bed.temp.file("empty.txt")), "");
    bed.fso->FailNext("OpenTextFile", Refusal());
    EXPECT_EQ(ReadFile(so, bed.temp.file("locked.txt")), "");
    EXPECT_TRUE(bed.reports.empty());
}

TEST_F(FileModuleTest, ReadFileReportsAFailedExistenceTest) {
    FileModule::Initialize(so);
    bed.fso->FailNext("FileExists", Refusal());
    EXPECT_EQ(ReadFile(so, bed.temp.file("a.txt")), "");
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], HasSubstr("At Line: 20\r\nIn Function: FileModule.ReadFile\r\n"));
}

}  // namespace
}  // namespace pw
