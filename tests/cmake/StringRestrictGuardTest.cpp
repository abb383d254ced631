#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

// A source compiled as a Release build does (-O3, warnings as errors), without and with the guard read
// first: the guard keeps out GCC 12's false -Wrestrict in std::string and nothing else.
struct GuardCase {
    const char* name;
    const char* source;
    bool fortified;  // compiled with _FORTIFY_SOURCE, whose C library functions are inline wrappers
    bool reportedUnguarded;
    bool reportedGuarded;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
    *out << test::Quoted(c.source) << (c.fortified ? " fortified" : "");
}

#ifdef PW_STRING_RESTRICT_GUARD
test::ToolResult Compile(const GuardCase& c, bool guarded) {
    test::ScopedTempDir dir;
    test::WriteAll(dir.path() / "probe.cpp", c.source);
    std::vector<std::string> arguments = {"-std=c++20", "-O3", "-Wall", "-Wextra", "-Werror"};
    if (c.fortified) arguments.push_back("-D_FORTIFY_SOURCE=2");
    if (guarded) arguments.insert(arguments.end(), {"-include", PW_STRING_RESTRICT_GUARD});
    arguments.insert(arguments.end(), {"-c", dir.file("probe.cpp"), "-o", dir.file("probe.o")});
    return test::RunTool(PW_CXX_COMPILER, arguments);
}

void ExpectOutcome(const test::ToolResult& result, bool reported) {
    if (reported) {
        EXPECT_NE(result.exitCode, 0);
        // Reported in the probe's own line, as -Wrestrict.
        EXPECT_NE(result.output.find("probe.cpp:3:"), std::string::npos) << result.output;
        EXPECT_NE(result.output.find("[-Werror=restrict]"), std::string::npos) << result.output;
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
}
#endif

class StringRestrictGuardTest : public testing::TestWithParam<GuardCase> {};

TEST_P(StringRestrictGuardTest, KeepsOutStdStringsFalseWarningOnly) {
#ifndef PW_STRING_RESTRICT_GUARD
    GTEST_SKIP() << "the guard is made for GCC 12 alone";
#else
    const GuardCase& c = GetParam();
    {
        SCOPED_TRACE("unguarded");
        ExpectOutcome(Compile(c, false), c.reportedUnguarded);
    }
    {
        SCOPED_TRACE("guarded");
        ExpectOutcome(Compile(c, true), c.reportedGuarded);
    }
#endif
}

constexpr const char* kConcatenation = "#include <string>\n"
                                       "std::string Name(const std::string& stem);\n"
                                       "std::string Hidden(const std::string& stem) { return \".\" + Name(stem) + \".\"; }\n";
constexpr const char* kOverlappingMemcpy = "#include <cstring>\n"
                                           "#include <string>\n"
                                           "void Shift(char* buffer) { std::memcpy(buffer, buffer + 2, 8); }\n";
constexpr const char* kSprintfIntoItsArgument = "#include <cstdio>\n"
                                                "#include <string>\n"
                                                "void Echo(char* buffer) { std::sprintf(buffer, \"%s\", buffer); }\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, StringRestrictGuardTest,
    testing::Values(GuardCase{"LiteralBeforeATemporaryString", kConcatenation, false, true, false},
                    GuardCase{"LiteralBeforeATemporaryStringFortified", kConcatenation, true, true, false},
                    GuardCase{"OverlappingMemcpyOfOurs", kOverlappingMemcpy, false, true, true},
                    GuardCase{"OverlappingMemcpyOfOursFortified", kOverlappingMemcpy, true, true, true},
                    GuardCase{"SprintfIntoItsOwnArgument", kSprintfIntoItsArgument, false, true, true},
                    GuardCase{"SprintfIntoItsOwnArgumentFortified", kSprintfIntoItsArgument, true, true, true}),
    test::CaseName());

}  // namespace
}  // namespace pw
