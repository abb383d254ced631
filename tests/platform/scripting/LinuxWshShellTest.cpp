#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/scripting/LinuxWshShell.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeLauncher.h"

namespace pw::scripting {
namespace {

using Call = test::FakeLauncher::Call;

struct RunCase {
    const char* name;
    std::string command;
    Call expected;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << test::Quoted(c.command); }
};

class LinuxWshShellRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(LinuxWshShellRunTest, StartsTheQuotedProgramOrOpensTheTarget) {
    auto launcher = std::make_shared<test::FakeLauncher>();
    auto shell = MakeLinuxWshShell(launcher);
    EXPECT_EQ(shell->Run(GetParam().command, vbNormalFocus), 0);
    ASSERT_EQ(launcher->calls_.size(), 1u);
    EXPECT_EQ(launcher->calls_[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LinuxWshShellRunTest,
    testing::Values(
        RunCase{"ProgramWithTrailingEmptyArgument", "\"/opt/pw/QLXParchwise\" /tmp/1234.htm /out/My[WS]Report 17 0 ",
                {"Spawn", "/opt/pw/QLXParchwise", {"/tmp/1234.htm", "/out/My[WS]Report", "17", "0", ""}}},
        RunCase{"QuotedPathWithSpace", "\"/opt/my programs/SheafBinder\" a", {"Spawn", "/opt/my programs/SheafBinder", {"a"}}},
        RunCase{"ProgramWithTrailingSpace", "\"/opt/pw/QLXParchwise\" ", {"Spawn", "/opt/pw/QLXParchwise", {}}},
        RunCase{"ProgramAlone", "\"/opt/pw/QLXParchwise\"", {"Spawn", "/opt/pw/QLXParchwise", {}}},
        RunCase{"WebAddress", "https://www.parchwise.example/tour", {"ShellExecute", "https://www.parchwise.example/tour", {}}},
        RunCase{"MailAddressWithSpace", "mailto:a@example.org?subject=a b", {"ShellExecute", "mailto:a@example.org?subject=a b", {}}}),
                         ::pw::test::CaseName());

TEST(LinuxWshShellTest, RefusesAnEmptyOrUnclosedCommand) {
    auto launcher = std::make_shared<test::FakeLauncher>();
    auto shell = MakeLinuxWshShell(launcher);
    EXPECT_THROW(shell->Run(""), Err);
    EXPECT_THROW(shell->Run("\"/opt/pw/QLXParchwise a b"), Err);
    EXPECT_TRUE(launcher->calls_.empty());
}

TEST(LinuxWshShellTest, ALauncherFailureReachesTheCaller) {
    auto launcher = std::make_shared<test::FakeLauncher>();
    launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied"));
    try {
        MakeLinuxWshShell(launcher)->Run("\"/opt/pw/QLXParchwise\" x");
        FAIL();
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), errnum::PermissionDenied);
    }
}

}  // namespace
}  // namespace pw::scripting
