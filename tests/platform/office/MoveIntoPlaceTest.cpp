#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <iterator>

#include "platform/office/MoveIntoPlace.h"
#include "platform/office/WordErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingDiskWrites.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::word {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int32_t NumberRaisedBy(const fs::path& staged, const fs::path& target) {
    try {
        MoveIntoPlace(staged, target);
    } catch (const Err& e) {
        return e.number();
    }
    return 0;
}

class MoveIntoPlaceTest : public ::testing::Test {
protected:
    fs::path Staged(const std::string& text = "content") {
        const fs::path file = stage_.path() / "document.pdf";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    test::ScopedTempDir stage_;
    test::ScopedTempDir out_;
};

TEST_F(MoveIntoPlaceTest, TheFileArrivesAndReplacesAnOldOne) {
    const fs::path target = out_.path() / "My Mail.pdf";
    std::ofstream(target) << "old";
    MoveIntoPlace(Staged("new"), target);
    EXPECT_EQ(Read(target), "new");
    EXPECT_TRUE(fs::is_empty(stage_.path()));
}

TEST_F(MoveIntoPlaceTest, ANameTooLongForTheFileSystemRaises9105AndLeavesNothing) {
    const fs::path target = out_.path() / (std::string(256, 'x') + ".pdf");
    EXPECT_EQ(NumberRaisedBy(Staged(), target), wderr::StringTooLong);
    EXPECT_TRUE(fs::is_empty(out_.path()));
}

TEST_F(MoveIntoPlaceTest, AMissingFolderOrAFolderInTheWayRaises4198) {
    EXPECT_EQ(NumberRaisedBy(Staged(), out_.path() / "missing" / "x.pdf"), wderr::CommandFailed);
    fs::create_directories(out_.path() / "taken.pdf" / "inside");
    EXPECT_EQ(NumberRaisedBy(Staged(), out_.path() / "taken.pdf"), wderr::CommandFailed);
}

TEST_F(MoveIntoPlaceTest, AcrossFileSystemsTheFileIsCopiedWhole) {
    struct stat shm {}, out {};
    if (stat("/dev/shm", &shm) != 0 || stat(out_.path().c_str(), &out) != 0 || shm.st_dev == out.st_dev)
        GTEST_SKIP() << "no second file system here";
    test::ScopedTempDir otherStage("/dev/shm");
    const fs::path staged = otherStage.path() / "document.pdf";
    std::ofstream(staged, std::ios::binary) << "across";
    MoveIntoPlace(staged, out_.path() / "out.pdf");
    EXPECT_EQ(Read(out_.path() / "out.pdf"), "across");
    // Only the result is left: no part file of ours beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1);

    std::ofstream(staged, std::ios::binary) << "again";
    EXPECT_EQ(NumberRaisedBy(staged, out_.path() / (std::string(256, 'y') + ".pdf")), wderr::StringTooLong);
    EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1);
}

TEST_F(MoveIntoPlaceTest, ADocumentReachedThroughALinkIsReplacedWithItsPermissionsAndTheLinkStays) {
    const fs::path real = out_.path() / "Archive" / "Report.pdf";
    fs::create_directory(real.parent_path());
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = out_.path() / "Report.pdf";
    fs::create_symlink("Archive/Report.pdf", link);

    MoveIntoPlace(Staged("new"), link);

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
    EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(MoveIntoPlaceTest, AFullDiskLeavesTheOldDocumentAndNothingBesideIt) {
    const fs::path target = out_.path() / "My Mail.pdf";
    std::ofstream(target) << "old";
    test::FailingDiskWrites full(test::FailingDiskWrites::Call::Write, 1, ENOSPC);
    try {
        MoveIntoPlace(Staged(std::string(100000, 'x')), target, full);
        ADD_FAILURE() << "no failure";
    } catch (const Err& e) {
        EXPECT_NE(e.description().find("No space left on device"), std::string::npos) << e.description();
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(out_.path()), fs::directory_iterator()), 1);
}

// How the writer handed to WriteIntoPlace puts its file at the path it is given.
struct WriterCase {
    const char* name;
    std::function<void(const fs::path&)> write;
};
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

class WriteIntoPlaceTest : public ::testing::TestWithParam<WriterCase> {
protected:
    test::ScopedTempDir out_;
};

// The office may write into the file it is given or put a new file at its name.
const WriterCase kWriters[] = {
    {"WritesIntoTheFile", [](const fs::path& beside) { std::ofstream(beside, std::ios::binary | std::ios::trunc) << "new"; }},
    {"PutsANewFileThere",
     [](const fs::path& beside) {
         const fs::path other = beside.parent_path() / "office-temp";
         std::ofstream(other, std::ios::binary) << "new";
         fs::rename(other, beside);
     }},
};

TEST_P(WriteIntoPlaceTest, TheFileIsWrittenBesideItsTargetAndReplacesIt) {
    const fs::path target = out_.path() / "My Mail.pdf";
    std::ofstream(target) << "old";
    fs::path written;
    WriteIntoPlace(target, [&](const fs::path& beside) {
        written = beside;
        // Hidden, beside the target, the target still as it was.
        EXPECT_EQ(beside.parent_path(), target.parent_path());
        EXPECT_EQ(beside.filename().string().rfind(".My Mail.pdf.", 0), 0u) << beside;
        EXPECT_EQ(Read(target), "old");
        GetParam().write(beside);
    });
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(fs::exists(written));
    EXPECT_EQ(test::FilesIn(out_.path()), std::set<std::string>{"My Mail.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteIntoPlaceTest, ::testing::ValuesIn(kWriters), test::CaseName());

class WriteIntoPlaceFailureTest : public ::testing::Test {
protected:
    // The error WriteIntoPlace raised, after checking that it left the old target alone and nothing
    // beside it.
    Err Failure(const std::function<void(const fs::path&)>& write, files::DiskWrites& disk = files::RealDiskWrites()) {
        const fs::path target = out_.path() / "My Mail.pdf";
        std::ofstream(target) << "old";
        std::optional<Err> raised;
        try {
            WriteIntoPlace(target, write, disk);
        } catch (const Err& e) {
            raised = e;
        }
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(test::FilesIn(out_.path()), std::set<std::string>{"My Mail.pdf"});
        if (!raised) ADD_FAILURE() << "no failure";
        return raised.value_or(Err(0, "", ""));
    }
    test::ScopedTempDir out_;
};

TEST_F(WriteIntoPlaceFailureTest, TheWritersErrorGoesOutAsItIs) {
    const Err e = Failure([](const fs::path& beside) {
        std::ofstream(beside) << "half";
        throw CommandFailed("SaveAs: the export failed");
    });
    EXPECT_EQ(e.number(), wderr::CommandFailed);
    EXPECT_NE(e.description().find("the export failed"), std::string::npos) << e.description();
}

TEST_F(WriteIntoPlaceFailureTest, AFailedSyncPublishesNothing) {
    test::FailingDiskWrites failing(test::FailingDiskWrites::Call::Sync, 1, EIO);
    const Err e = Failure([](const fs::path& beside) { std::ofstream(beside) << "new"; }, failing);
    EXPECT_EQ(e.number(), wderr::CommandFailed);
    EXPECT_NE(e.description().find("My Mail.pdf"), std::string::npos) << e.description();
    EXPECT_EQ(failing.calls(), 1);
}

TEST_F(WriteIntoPlaceFailureTest, WhatIsNoFileAtTheNameIsRefused) {
    test::ScopedTempDir elsewhere;
    const fs::path outside = elsewhere.path() / "someone's.pdf";
    std::ofstream(outside) << "theirs";
    Failure([&](const fs::path& beside) {
        fs::remove(beside);
        fs::create_symlink(outside, beside);
    });
    EXPECT_EQ(Read(outside), "theirs");
    Failure([](const fs::path& beside) { fs::remove(beside); });
}

}  // namespace
}  // namespace pw::word
