#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/files/FileErr.h"
#include "tests/support/CaseName.h"

namespace pw::files {
namespace {

struct ErrnoCase {
    const char* name;
    int error;
    std::int32_t number;
    const char* description;  // with the file and the system's reason
};

void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.name; }

class FileErrTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrTest, TheFileAndTheSystemsReasonFollowTheRuntimesText) {
    const Err err = FileErrFromErrno(GetParam().error, "Microsoft Outlook", "/tmp/parchwise-0/12345_files/image001.png");
    EXPECT_EQ(err.number(), GetParam().number);
    EXPECT_EQ(err.description(), GetParam().description);
    EXPECT_EQ(err.source(), "Microsoft Outlook");
    EXPECT_TRUE(IsFileErr(err));
    // Without the file, the runtime's text alone.
    EXPECT_EQ(FileErrFromErrno(GetParam().error, "x").number(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileErrTest,
    testing::Values(
        ErrnoCase{"DiskFull", ENOSPC, errnum::DiskFull,
                  "Disk full (/tmp/parchwise-0/12345_files/image001.png: No space left on device)"},
        ErrnoCase{"QuotaExceeded", EDQUOT, errnum::DiskFull,
                  "Disk full (/tmp/parchwise-0/12345_files/image001.png: Disk quota exceeded)"},
        ErrnoCase{"PermissionDenied", EACCES, errnum::PermissionDenied,
                  "Permission denied (/tmp/parchwise-0/12345_files/image001.png: Permission denied)"},
        ErrnoCase{"DeviceError", EIO, errnum::DeviceIO,
                  "Device I/O error (/tmp/parchwise-0/12345_files/image001.png: Input/output error)"},
        ErrnoCase{"AnyOther", EFBIG, errnum::PathFileAccess,
                  "Path/File access error (/tmp/parchwise-0/12345_files/image001.png: File too large)"}),
    ::pw::test::CaseName());

TEST(FileErrTest, AnErrorNoFileGaveIsNoFileError) {
    EXPECT_FALSE(IsFileErr(Err(-2147467259, "The operation failed.", "Microsoft Outlook")));
    EXPECT_FALSE(IsFileErr(ObjectNotSet("item")));
}

}  // namespace
}  // namespace pw::files
