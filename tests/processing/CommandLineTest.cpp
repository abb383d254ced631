/*
 * Checks how a command line is read. The text is split into tokens and paths, a run mode is chosen
 * from the first path, and a single-conversion request or a job's three flags are read from the
 * tokens. An argument vector can also be joined back into one line. A space inside a path is
 * written as the placeholder [WS], which the readers turn back into a space, while a plain space
 * separates tokens. Each table case prints field by field, so a failure shows what was read.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/core/Err.h"
#include "processing/CommandLine.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

// ---- Tokens, paths and the single-conversion request ----

struct LineCase {
    const char* name;
    const char* text;
    std::size_t tokens;
    const char* path1;
    const char* path2;
    // Expected ModeOf(path1): Job for a file name ending in .xml and Attach for .pdf, in either
    // case, otherwise SingleConversion.
    RunMode mode;
    const char* destination;
    std::int32_t format;
    bool forward;
    const char* attachmentFolder;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    // Indexed by the mode's underlying value, so these names must stay in the order of RunMode's
    // enumerators; at() throws for any other value.
    constexpr std::array modes{"Job", "Attach", "SingleConversion"};
    *os << std::boolalpha << "text=" << test::Quoted(c.text) << " tokens=" << c.tokens << " path1=" << test::Quoted(c.path1)
        << " path2=" << test::Quoted(c.path2) << " mode=" << modes.at(static_cast<std::size_t>(c.mode))
        << " destination=" << test::Quoted(c.destination) << " format=" << c.format << " forward=" << c.forward
        << " attachmentFolder=" << test::Quoted(c.attachmentFolder);
}

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsThePathsTheModeAndTheRequest) {
    const auto& c = GetParam();
    const CommandLine line = ReadCommandLine(c.text);
    EXPECT_EQ(line.tokens.size(), c.tokens);
    EXPECT_EQ(line.path1, c.path1);
    EXPECT_EQ(line.path2, c.path2);
    EXPECT_EQ(ModeOf(line.path1), c.mode);
    // The request is read from the tokens even for job and attach lines, so those cases' expected
    // fields show what that reading gives for such lines.
    const SingleConversion request = ReadSingleConversion(line.tokens);
    EXPECT_EQ(request.destination, c.destination);
    EXPECT_EQ(request.format, c.format);
    EXPECT_EQ(request.forward, c.forward);
    EXPECT_EQ(request.attachmentFolder, c.attachmentFolder);
}

// Tokens are split at each single space, and placeholders are restored after splitting. The
// request reads tokens 1 to 4 by position: in DoubleSpace the empty second token becomes the
// destination, "/out/x" reads as format 0, "17" as a true forward flag and "0" as the folder. A
// format that is not a number or is too large, like 70000, reads as 0 rather than failing. Attach
// lines keep CRLF-separated paths in one token, and only the second of exactly two becomes path2.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        LineCase{"Empty", "", 0, "", "", RunMode::SingleConversion, "", 0, false, ""},
        LineCase{"FiveTokens", "/tmp/a[WS]b.htm /out/My[WS]Mail 17 -1 /tmp/12[WS]3_Attachments/", 5, "/tmp/a b.htm",
                 "", RunMode::SingleConversion, "/out/My Mail", 17, true, "/tmp/12 3_Attachments/"},
        LineCase{"FourTokensMergedHtml", "/tmp/m.htm /out/Merged 9 0", 4, "/tmp/m.htm", "", RunMode::SingleConversion,
                 "/out/Merged", 9, false, ""},
        // Only the exact placeholder stands for a space.
        LineCase{"LowerCasePlaceholder", "/tmp/a[ws]b.htm /out/x[ws]y 17 0", 4, "/tmp/a[ws]b.htm", "",
                 RunMode::SingleConversion, "/out/x[ws]y", 17, false, ""},
        // Two spaces make an empty token: the destination is empty and every later token moves up.
        LineCase{"DoubleSpace", "/tmp/a.htm  /out/x 17 0", 5, "/tmp/a.htm", "", RunMode::SingleConversion, "", 0,
                 true, "0"},
        LineCase{"NonNumericFormat", "/tmp/a.htm /out/x .doc 0", 4, "/tmp/a.htm", "", RunMode::SingleConversion,
                 "/out/x", 0, false, ""},
        LineCase{"FormatOutOfRange", "/tmp/a.htm /out/x 70000 -1", 4, "/tmp/a.htm", "", RunMode::SingleConversion,
                 "/out/x", 0, true, ""},
        LineCase{"JobFileUpperCase", "/tmp/JOB.XML -1", 2, "/tmp/JOB.XML", "", RunMode::Job, "-1", 0, false, ""},
        LineCase{"AttachOnePath", "/tmp/a.pdf", 1, "/tmp/a.pdf", "", RunMode::Attach, "", 0, false, ""},
        LineCase{"AttachTwoPaths", "/tmp/a.PDF\r\n/tmp/b[WS]c.pdf", 1, "/tmp/a.PDF", "/tmp/b c.pdf", RunMode::Attach,
                 "", 0, false, ""},
        LineCase{"AttachThreePathsUsesTheFirst", "/tmp/a.pdf\r\n/tmp/b.pdf\r\n/tmp/c.pdf", 1, "/tmp/a.pdf", "",
                 RunMode::Attach, "", 0, false, ""},
        LineCase{"MissingFirstPath", " /out/x 17 0", 4, "", "", RunMode::SingleConversion, "/out/x", 17, false, ""},
        LineCase{"NoExtension", "/tmp/12345 /out/x 16", 3, "/tmp/12345", "", RunMode::SingleConversion, "/out/x",
                 16, false, ""},
        // The extension is the file name's: a folder named like a job file does not count.
        LineCase{"FolderWithAPoint", "/tmp/run.xml/12345 /out/x 16", 3, "/tmp/run.xml/12345", "",
                 RunMode::SingleConversion, "/out/x", 16, false, ""}),
    ::pw::test::CaseName());

// ---- The argument vector ----

struct ArgvCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* text;
    const char* destination;
};

void PrintTo(const ArgvCase& c, std::ostream* os) { *os << c.name; }

class ArgumentVectorTest : public testing::TestWithParam<ArgvCase> {};

// ArgumentTextOf writes each space inside an argument as [WS] and joins the arguments with single
// spaces, so reading the line back restores the argument.
TEST_P(ArgumentVectorTest, AnArgumentHoldingSpacesIsTakenWhole) {
    const auto& c = GetParam();
    EXPECT_EQ(ArgumentTextOf(c.arguments), c.text);
    EXPECT_EQ(ReadSingleConversion(ReadCommandLine(ArgumentTextOf(c.arguments)).tokens).destination, c.destination);
}

// An empty last argument leaves a trailing space, and placeholders already in an argument are
// kept. A whole line passed as one argument becomes a single token, with no destination.
INSTANTIATE_TEST_SUITE_P(
    Vectors, ArgumentVectorTest,
    testing::Values(
        // As the add-in's launcher splits its line: unchanged, the empty fifth token too.
        ArgvCase{"TheAddInsForm", {"/tmp/a[WS]b.htm", "/out/My[WS]Mail", "17", "0", ""},
                 "/tmp/a[WS]b.htm /out/My[WS]Mail 17 0 ", "/out/My Mail"},
        ArgvCase{"ADestinationWithARealSpace", {"/tmp/a.htm", "/out/sp ace", "0", "0"}, "/tmp/a.htm /out/sp[WS]ace 0 0",
                 "/out/sp ace"},
        ArgvCase{"TwoSpacesInARow", {"/tmp/a.htm", "/out/a  b", "0"}, "/tmp/a.htm /out/a[WS][WS]b 0", "/out/a  b"},
        // A whole line given as one argument is one path, which the run does not find.
        ArgvCase{"AWholeLineAsOneArgument", {"/tmp/a.htm /out/x 17 0"}, "/tmp/a.htm[WS]/out/x[WS]17[WS]0", ""}),
    ::pw::test::CaseName());

// ---- The job flags ----

struct JobCase {
    const char* name;
    std::vector<std::string> tokens;
    JobFlags expected;
    // When set, the error number ReadJobFlags must raise instead of returning flags.
    std::optional<std::int32_t> raises;
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << std::boolalpha << "tokens=" << test::QuotedList(c.tokens) << " expected={forward=" << c.expected.forward
        << " merge=" << c.expected.merge << " addToExisting=" << c.expected.addToExisting << "} raises=" << testing::PrintToString(c.raises);
}

class JobFlagsTest : public testing::TestWithParam<JobCase> {};

// Token 1 is the forward flag, token 2 merge and token 3 add to existing; token 0 is the job file
// and is not read here.
TEST_P(JobFlagsTest, ReadsTokensTwoToFour) {
    const auto& c = GetParam();
    // A case that expects an error must throw Err with that number; returning normally fails the
    // test.
    if (c.raises) {
        try {
            ReadJobFlags(c.tokens);
            FAIL() << "no error raised";
        } catch (const Err& err) {
            EXPECT_EQ(err.number(), *c.raises);
        }
        return;
    }
    const JobFlags flags = ReadJobFlags(c.tokens);
    EXPECT_EQ(flags.forward, c.expected.forward);
    EXPECT_EQ(flags.merge, c.expected.merge);
    EXPECT_EQ(flags.addToExisting, c.expected.addToExisting);
}

// Any nonzero number, including -1 and 5, reads as true, and a missing token reads as false. Text
// that is not a number raises TypeMismatch and 99999 raises Overflow, unlike the single-conversion
// format, which falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobFlagsTest,
    testing::Values(
        JobCase{"BatchJobForwarded", {"/tmp/j.xml", "-1"}, {true, false, false}, std::nullopt},
        JobCase{"MergeAddingToExisting", {"/tmp/j.xml", "0", "1", "-1"}, {false, true, true}, std::nullopt},
        JobCase{"AnyNonZeroIsTrue", {"/tmp/j.xml", "5", "0", "0"}, {true, false, false}, std::nullopt},
        JobCase{"JobFileAlone", {"/tmp/j.xml"}, {false, false, false}, std::nullopt},
        JobCase{"MissingAppendFlagReadsZero", {"/tmp/j.xml", "-1", "1"}, {true, true, false}, std::nullopt},
        JobCase{"NonNumericForward", {"/tmp/j.xml", "yes"}, {}, errnum::TypeMismatch},
        JobCase{"NonNumericMerge", {"/tmp/j.xml", "0", "x", "0"}, {}, errnum::TypeMismatch},
        JobCase{"AppendFlagOutOfRange", {"/tmp/j.xml", "0", "1", "99999"}, {}, errnum::Overflow}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
