#include <gtest/gtest.h>

#include "platform/launcher/ArgumentText.h"
#include "processing/MergerCommandLine.h"
#include "tools/sheafbinder/MergeRequest.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::string expected;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class MergerCommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(MergerCommandLineTest, IsWrittenExactly) { EXPECT_EQ(GetParam().line, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Forms, MergerCommandLineTest,
    testing::Values(
        // Mode 1, subfolder on, not forwarded: a converted PDF, then a PDF attachment with a space
        // in its path, marked; the item PDF last.
        LineCase{"MergedAttachments",
                 AttachmentMergerArguments("/tmp/Budget_123456.pdf\r\n/tmp/Att/Scan Copy.pdf.PASSWORD",
                                           "/Out/Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf", false, false,
                                           "/Out/Mail.pdf"),
                 "/tmp/Budget_123456.pdf\r\n/tmp/Att/Scan[WS]Copy.pdf.PASSWORD "
                 "/Out/Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf 0 0 0 /Out/Mail.pdf"},
        LineCase{"MergedAttachmentsForwarded",
                 AttachmentMergerArguments("/tmp/a_111111.pdf\r\n/tmp/b_222222.pdf", "/My Out/Mail_AttachmentsMerged.pdf",
                                           true, false, "/My Out/Mail.pdf"),
                 "/tmp/a_111111.pdf\r\n/tmp/b_222222.pdf /My[WS]Out/Mail_AttachmentsMerged.pdf -1 0 0 /My[WS]Out/Mail.pdf"},
        // Mode 2: appended to the item PDF; the item token is empty, so the line ends with a space.
        LineCase{"AppendedToTheDocument",
                 AttachmentMergerArguments("/tmp/My Temp/x_999998.pdf", "/My Out/My Mail.pdf", false, true, ""),
                 "/tmp/My[WS]Temp/x_999998.pdf /My[WS]Out/My[WS]Mail.pdf 0 1 0 "},
        LineCase{"AppendedForwarded",
                 AttachmentMergerArguments("/a/Scan.pdf.PASSWORD", "/o/Mail.pdf", true, true, ""),
                 "/a/Scan.pdf.PASSWORD /o/Mail.pdf -1 1 0 "},
        // The job form: five tokens, its add-to-existing flag written as -1.
        LineCase{"MergeJob", JobMergerArguments("/tmp/Doc1.pdf\r\n/tmp/Doc 2.pdf", "/Out/All Mail.pdf", false, false, 0),
                 "/tmp/Doc1.pdf\r\n/tmp/Doc[WS]2.pdf /Out/All[WS]Mail.pdf 0 0 0"},
        LineCase{"ForwardedAppendJobNewFile",
                 JobMergerArguments("/tmp/Doc1.pdf", "/Out/Existing.pdf", true, true, 1),
                 "/tmp/Doc1.pdf /Out/Existing.pdf -1 -1 1"},
        LineCase{"ForwardedAppendJobIntoTheFile",
                 JobMergerArguments("/tmp/Doc1.pdf", "/Out/Existing.pdf", true, true, 0),
                 "/tmp/Doc1.pdf /Out/Existing.pdf -1 -1 0"}),
                         ::pw::test::CaseName());

// What the executable writes, the merger reads back as meant.
TEST(MergerCommandLineRoundTrip, TheMergerReadsTheAttachmentForm) {
    const auto request = sheafbinder::ParseMergeRequest(AttachmentMergerArguments(
        "/tmp/My Temp/a_123456.pdf\r\n/att/Scan Copy.pdf.PASSWORD", "/My Out/Mail.pdf", true, true, ""));
    EXPECT_EQ(request.form, sheafbinder::MergeRequest::Form::Attachment);
    EXPECT_EQ(request.sources, (std::vector<std::filesystem::path>{"/tmp/My Temp/a_123456.pdf", "/att/Scan Copy.pdf"}));
    EXPECT_EQ(request.target, "/My Out/Mail.pdf");
    EXPECT_TRUE(request.forward);
    EXPECT_TRUE(request.addToExisting);
    EXPECT_FALSE(request.writeNewFile);
    EXPECT_TRUE(request.itemPdf.empty());
    // Split into arguments, the attachment form keeps its empty sixth argument.
    EXPECT_EQ(launcher::SplitArguments(AttachmentMergerArguments("/a.pdf", "/t.pdf", false, true, "")).size(), 6u);
}

TEST(MergerCommandLineRoundTrip, TheMergerReadsTheJobForm) {
    const auto request =
        sheafbinder::ParseMergeRequest(JobMergerArguments("/tmp/Doc 1.pdf\r\n/tmp/Doc2.pdf", "/Out/All.pdf", false, true, 1));
    EXPECT_EQ(request.form, sheafbinder::MergeRequest::Form::Job);
    EXPECT_EQ(request.sources, (std::vector<std::filesystem::path>{"/tmp/Doc 1.pdf", "/tmp/Doc2.pdf"}));
    EXPECT_FALSE(request.forward);
    EXPECT_TRUE(request.addToExisting);
    EXPECT_TRUE(request.writeNewFile);
}

}  // namespace
}  // namespace pw
