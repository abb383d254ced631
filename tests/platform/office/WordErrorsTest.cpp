#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/office/WordErrors.h"

#include "tests/support/CaseName.h"

namespace pw::word {
namespace {

struct ErrnoCase {
    const char* name;
    WordStep step;
    int errnoValue;
    std::int32_t number;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) {
    constexpr std::array steps{"Start", "Open", "Save"};
    const char* errnoName = strerrorname_np(c.errnoValue);
    *os << "step=" << steps.at(static_cast<std::size_t>(c.step)) << " errno=" << (errnoName ? errnoName : std::to_string(c.errnoValue))
        << " number=" << c.number;
}

class WordErrorsTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(WordErrorsTest, EachFailureBecomesWordsError) {
    const Err e = WordErrFromErrno(GetParam().step, GetParam().errnoValue, "/out/file.pdf");
    EXPECT_EQ(e.number(), GetParam().number);
    EXPECT_EQ(e.source(), "Microsoft Word");
    EXPECT_NE(e.description().find("/out/file.pdf"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordErrorsTest,
    ::testing::Values(ErrnoCase{"SaveNameTooLong", WordStep::Save, ENAMETOOLONG, wderr::StringTooLong},
                      ErrnoCase{"SaveAccessDenied", WordStep::Save, EACCES, wderr::CommandFailed},
                      ErrnoCase{"SaveFolderMissing", WordStep::Save, ENOENT, wderr::CommandFailed},
                      ErrnoCase{"SaveDiskFull", WordStep::Save, ENOSPC, errnum::DiskFull},
                      ErrnoCase{"SaveQuotaExceeded", WordStep::Save, EDQUOT, errnum::DiskFull},
                      ErrnoCase{"SaveOntoAFolder", WordStep::Save, EISDIR, wderr::CommandFailed},
                      ErrnoCase{"OpenFileMissing", WordStep::Open, ENOENT, wderr::FileNotFound},
                      ErrnoCase{"OpenPathThroughAFile", WordStep::Open, ENOTDIR, wderr::FileNotFound},
                      ErrnoCase{"OpenNameTooLong", WordStep::Open, ENAMETOOLONG, wderr::StringTooLong},
                      ErrnoCase{"OpenAccessDenied", WordStep::Open, EACCES, wderr::CommandFailed},
                      ErrnoCase{"StartProgramMissing", WordStep::Start, ENOENT, errnum::CannotCreateObject},
                      ErrnoCase{"StartAccessDenied", WordStep::Start, EACCES, errnum::CannotCreateObject},
                      ErrnoCase{"StartWithoutErrno", WordStep::Start, 0, errnum::CannotCreateObject}),
    ::pw::test::CaseName());

TEST(WordErrorsTest, DescriptionsAreWordsOwn) {
    EXPECT_EQ(WordErrFromErrno(WordStep::Save, ENAMETOOLONG, "").description(),
              "String is longer than 255 characters (File name too long)");
    EXPECT_EQ(CommandFailed("").description(), "Command failed");
    EXPECT_EQ(Disconnected("").number(), -2147417848);
    EXPECT_EQ(NoSuchMember(3).number(), 5941);
}

}  // namespace
}  // namespace pw::word
