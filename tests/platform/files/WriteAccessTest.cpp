#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/WriteAccess.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

namespace fs = std::filesystem;

struct WriteCase {
    const char* name;
    std::function<fs::path(const fs::path&)> make;  // gives the path to ask about, inside the folder given
    bool folder;
    std::optional<std::string> reason;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteAccessTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteAccessTest, SaysWhyNotInPlainWords) {
    test::ScopedTempDir dir;
    const fs::path path = GetParam().make(dir.path());
    EXPECT_EQ(WhyNotWritable(path.string(), GetParam().folder), GetParam().reason);
}

fs::path File(const fs::path& dir, fs::perms perms) {
    test::WriteAll(dir / "Mail.pdf", "%PDF");
    fs::permissions(dir / "Mail.pdf", perms);
    return dir / "Mail.pdf";
}

fs::path Folder(const fs::path& dir, fs::perms perms) {
    fs::create_directory(dir / "Out");
    fs::permissions(dir / "Out", perms);
    return dir / "Out";
}

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAccessTest,
    testing::Values(
        WriteCase{"WritableFile", [](const fs::path& d) { return File(d, fs::perms::owner_read | fs::perms::owner_write); },
                  false, std::nullopt},
        WriteCase{"ReadOnlyFile", [](const fs::path& d) { return File(d, kReadOnly); }, false, "is read-only"},
        WriteCase{"MissingFile", [](const fs::path& d) { return d / "none.pdf"; }, false, "does not exist"},
        WriteCase{"WritableFolder", [](const fs::path& d) { return Folder(d, fs::perms::owner_all); }, true,
                  std::nullopt},
        WriteCase{"ReadOnlyFolder",
                  [](const fs::path& d) { return Folder(d, kReadOnly | fs::perms::owner_exec | fs::perms::others_exec); },
                  true, "is read-only"},
        WriteCase{"MissingFolder", [](const fs::path& d) { return d / "gone" / "deeper"; }, true, "does not exist"},
        WriteCase{"FileWhereAFolderIsWanted", [](const fs::path& d) { return File(d, fs::perms::owner_all); }, true,
                  "is not a folder"}),
    ::pw::test::CaseName());

TEST(NearlyFullTest, AFileSystemWithoutAFreeBlockIsFullAndTheTestsFolderIsNot) {
    test::ScopedTempDir dir;
    EXPECT_FALSE(NearlyFull(dir.path().string()));
    // The process file system has no block to give.
    EXPECT_TRUE(NearlyFull("/proc"));
    EXPECT_FALSE(NearlyFull((dir.path() / "missing").string()));
}

}  // namespace
}  // namespace pw::files
