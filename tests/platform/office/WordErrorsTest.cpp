#include <gtest/gtest.h>

#include <cerrno>

#include "platform/office/WordErrors.h"

namespace pw::word {
namespace {

struct ErrnoCase {
    WordStep step;
    int errnoValue;
    std::int32_t number;
};

class WordErrorsTest : public ::testing::TestWithParam<ErrnoCase> {};

std::string CaseName(const ::testing::TestParamInfo<ErrnoCase>& info) {
    const char* step = info.param.step == WordStep::Start ? "Start" : info.param.step == WordStep::Open ? "Open" : "Save";
    return std::string(step) + "_errno" + std::to_string(info.param.errnoValue);
}

TEST_P(WordErrorsTest, EachFailureBecomesWordsError) {
    const Err e = WordErrFromErrno(GetParam().step, GetParam().errnoValue, "/out/file.pdf");
    EXPECT_EQ(e.number(), GetParam().number);
    EXPECT_EQ(e.source(), "Microsoft Word");
    EXPECT_NE(e.description().find("/out/file.pdf"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordErrorsTest,
    ::testing::Values(ErrnoCase{WordStep::Save, ENAMETOOLONG, wderr::StringTooLong},
                      ErrnoCase{WordStep::Save, EACCES, wderr::CommandFailed},
                      ErrnoCase{WordStep::Save, ENOENT, wderr::CommandFailed},
                      ErrnoCase{WordStep::Save, ENOSPC, errnum::DiskFull},
                      ErrnoCase{WordStep::Save, EDQUOT, errnum::DiskFull},
                      ErrnoCase{WordStep::Save, EISDIR, wderr::CommandFailed},
                      ErrnoCase{WordStep::Open, ENOENT, wderr::FileNotFound},
                      ErrnoCase{WordStep::Open, ENOTDIR, wderr::FileNotFound},
                      ErrnoCase{WordStep::Open, ENAMETOOLONG, wderr::StringTooLong},
                      ErrnoCase{WordStep::Open, EACCES, wderr::CommandFailed},
                      ErrnoCase{WordStep::Start, ENOENT, errnum::CannotCreateObject},
                      ErrnoCase{WordStep::Start, EACCES, errnum::CannotCreateObject},
                      ErrnoCase{WordStep::Start, 0, errnum::CannotCreateObject}),
    CaseName);

TEST(WordErrorsTest, DescriptionsAreWordsOwn) {
    EXPECT_EQ(WordErrFromErrno(WordStep::Save, ENAMETOOLONG, "").description(),
              "String is longer than 255 characters (File name too long)");
    EXPECT_EQ(CommandFailed("").description(), "Command failed");
    EXPECT_EQ(Disconnected("").number(), -2147417848);
    EXPECT_EQ(NoSuchMember(3).number(), 5941);
}

}  // namespace
}  // namespace pw::word
