#include <gtest/gtest.h>

#include "export/ProcessingCommandLine.h"
#include "platform/launcher/ArgumentText.h"
#include "processing/CommandLine.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct LineCase {
    const char* name;
    std::string html, destination;
    std::int16_t format;
    bool forward;
    std::string attachments;
    std::string single;  // the five-token line (six when replacing a read-only document)
    std::string merged;  // the four-token line
    bool replaceReadOnly = false;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ProcessingCommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ProcessingCommandLineTest, IsWrittenByteForByte) {
    const auto& c = GetParam();
    EXPECT_EQ(SingleConversionCommandLine(c.html, c.destination, c.format, c.forward, c.attachments, c.replaceReadOnly),
              c.single);
    EXPECT_EQ(MergedHtmlCommandLine(c.html, c.destination, c.format, c.forward), c.merged);
    // Split as the launcher splits it, the line gives the executable its five (or six, or four) tokens.
    const auto tokens = launcher::SplitArguments(c.single);
    ASSERT_EQ(tokens.size(), c.replaceReadOnly ? 6u : 5u);
    EXPECT_EQ(tokens[2], std::to_string(c.format));
    EXPECT_EQ(launcher::SplitArguments(c.merged).size(), 4u);
}

TEST_P(ProcessingCommandLineTest, TheExecutableReadsBackWhatWasWritten) {
    const auto& c = GetParam();
    for (const auto& line : {c.single, c.merged}) {
        const CommandLine read = ReadCommandLine(line);
        EXPECT_EQ(read.path1, c.html);
        EXPECT_EQ(ModeOf(read.path1), RunMode::SingleConversion);
        const SingleConversion conversion = ReadSingleConversion(read.tokens);
        EXPECT_EQ(conversion.destination, c.destination);
        EXPECT_EQ(conversion.format, c.format);
        EXPECT_EQ(conversion.forward, c.forward);
        EXPECT_EQ(conversion.attachmentFolder, line == c.single ? c.attachments : "");
        EXPECT_EQ(conversion.replaceReadOnly, line == c.single && c.replaceReadOnly);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProcessingCommandLineTest,
    testing::Values(
        LineCase{"NoAttachmentFolderEndsWithASpace", "/tmp/10000.htm", "/home/anna/My Files/Report", 17, false, "",
                 "/tmp/10000.htm /home/anna/My[WS]Files/Report 17 0 ",
                 "/tmp/10000.htm /home/anna/My[WS]Files/Report 17 0"},
        LineCase{"SeveralSpacesEachTheirOwnMarker", "/tmp/my  temp/12345.htm", "/out/Q3   figures  ", 0, true,
                 "/tmp/my  temp/1234567_Attachments/",
                 "/tmp/my[WS][WS]temp/12345.htm /out/Q3[WS][WS][WS]figures[WS][WS] 0 -1 "
                 "/tmp/my[WS][WS]temp/1234567_Attachments/",
                 "/tmp/my[WS][WS]temp/12345.htm /out/Q3[WS][WS][WS]figures[WS][WS] 0 -1"},
        LineCase{"ForwardedPdfWithAttachments", "/tmp/54321.htm", "/tmp/Quartalszahlen für Q3", 17, true,
                 "/tmp/7654321_Attachments/",
                 "/tmp/54321.htm /tmp/Quartalszahlen[WS]für[WS]Q3 17 -1 /tmp/7654321_Attachments/",
                 "/tmp/54321.htm /tmp/Quartalszahlen[WS]für[WS]Q3 17 -1"},
        LineCase{"OtherFormatsCarryTheirNumber", "/tmp/20000.htm", "/out/a", 23, false, "",
                 "/tmp/20000.htm /out/a 23 0 ", "/tmp/20000.htm /out/a 23 0"},
        // Only automatic export replacing earlier documents asks for it; the fifth token stays in its place.
        LineCase{"ReplacingAReadOnlyDocument", "/tmp/30000.htm", "/out/Report", 17, false, "",
                 "/tmp/30000.htm /out/Report 17 0  -1", "/tmp/30000.htm /out/Report 17 0", true},
        LineCase{"ReplacingAReadOnlyDocumentWithAttachments", "/tmp/30000.htm", "/out/My Report", 17, false,
                 "/tmp/1234567_Attachments/",
                 "/tmp/30000.htm /out/My[WS]Report 17 0 /tmp/1234567_Attachments/ -1",
                 "/tmp/30000.htm /out/My[WS]Report 17 0", true}),
    ::pw::test::CaseName());

struct JobLineCase {
    const char* name;
    std::string jobFile;
    bool forward, merge, append;
    std::string line;
};

void PrintTo(const JobLineCase& c, std::ostream* os) { *os << c.name; }

class JobCommandLineTest : public testing::TestWithParam<JobLineCase> {};

TEST_P(JobCommandLineTest, IsWrittenByteForByteAndReadBackAsAJob) {
    const auto& c = GetParam();
    const std::string line =
        c.merge ? MergeJobCommandLine(c.jobFile, c.forward, c.append) : BatchJobCommandLine(c.jobFile, c.forward);
    EXPECT_EQ(line, c.line);
    const CommandLine read = ReadCommandLine(line);
    EXPECT_EQ(read.path1, c.jobFile);
    EXPECT_EQ(ModeOf(read.path1), RunMode::Job);
    const JobFlags flags = ReadJobFlags(read.tokens);
    EXPECT_EQ(flags.forward, c.forward);
    EXPECT_EQ(flags.merge, c.merge);
    EXPECT_EQ(flags.addToExisting, c.append);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JobCommandLineTest,
    testing::Values(JobLineCase{"Merge", "/tmp/54321.xml", false, true, false, "/tmp/54321.xml 0 1 0"},
                    JobLineCase{"MergeAndForward", "/tmp/54321.xml", true, true, false,
                                                  "/tmp/54321.xml -1 1 0"},
                    JobLineCase{"AppendFromATempPathWithSpaces", "/home/anna/my  temp/12345.xml", false, true, true,
                                "/home/anna/my[WS][WS]temp/12345.xml 0 1 -1"},
                    JobLineCase{"Batch", "/tmp/54321.xml", false, false, false, "/tmp/54321.xml 0"},
                    JobLineCase{"BatchForward", "/tmp/my temp/54321.xml", true, false, false,
                                "/tmp/my[WS]temp/54321.xml -1"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
