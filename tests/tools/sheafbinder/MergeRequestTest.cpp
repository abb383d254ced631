#include "tools/sheafbinder/MergeRequest.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "tests/support/CaseName.h"

namespace pw::sheafbinder {
namespace {

using Paths = std::vector<std::filesystem::path>;
using Form = MergeRequest::Form;

struct ParseCase {
    const char* name;
    std::string text;
    Form form;
    Paths sources;
    std::string target;
    bool forward;
    bool addToExisting;
    bool writeNewFile;
    std::string itemPdf;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseMergeRequestTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMergeRequestTest, ReadsEachToken) {
    const ParseCase& c = GetParam();
    const MergeRequest r = ParseMergeRequest(c.text);
    EXPECT_EQ(r.form, c.form);
    EXPECT_EQ(r.sources, c.sources);
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.forward, c.forward);
    EXPECT_EQ(r.addToExisting, c.addToExisting);
    EXPECT_EQ(r.writeNewFile, c.writeNewFile);
    EXPECT_EQ(r.itemPdf, c.itemPdf);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseMergeRequestTest,
    testing::Values(
        // Attachment form, mode 1: a converted PDF and a PDF attachment marked ".PASSWORD".
        ParseCase{"AttachmentMerged",
                  "/tmp/Notes_123456.pdf\r\n/att/Scan[WS]Copy.pdf.PASSWORD "
                  "/out/Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf 0 0 0 /out/Mail.pdf",
                  Form::Attachment, Paths{"/tmp/Notes_123456.pdf", "/att/Scan Copy.pdf"},
                  "/out/Mail_Attachments_PDF/Mail_AttachmentsMerged.pdf", false, false, false, "/out/Mail.pdf"},
        // Attachment form, mode 2: the line ends with the space after token 5.
        ParseCase{"AttachmentAppendedEmptySixth", "/tmp/a.pdf\r\n/tmp/b.pdf /My[WS]Out/Mail.pdf -1 1 0 ",
                  Form::Attachment, Paths{"/tmp/a.pdf", "/tmp/b.pdf"}, "/My Out/Mail.pdf", true, true, false, ""},
        ParseCase{"JobAppendNewFile", "/o/A[WS]1.pdf\r\n/o/B.pdf /o/All[WS]Mail.pdf -1 -1 1", Form::Job,
                  Paths{"/o/A 1.pdf", "/o/B.pdf"}, "/o/All Mail.pdf", true, true, true, ""},
        ParseCase{"JobMergeOnly", "/o/A.pdf /o/All.pdf 0 0 0", Form::Job, Paths{"/o/A.pdf"}, "/o/All.pdf", false,
                  false, false, ""},
        // Any non-zero integer is true; an append option other than 0 writes a new file.
        ParseCase{"NonZeroIsTrue", "/a.pdf /t.pdf 2 -7 5", Form::Job, Paths{"/a.pdf"}, "/t.pdf", true, true, true, ""},
        // Entries left empty by a conversion that produced nothing are left out.
        ParseCase{"EmptyEntriesLeftOut", "\r\n/a.pdf\r\n\r\n/b.pdf\r\n /t.pdf 0 0 0", Form::Job,
                  Paths{"/a.pdf", "/b.pdf"}, "/t.pdf", false, false, false, ""},
        // Only the exact, trailing marker is removed.
        ParseCase{"OnlyTheTrailingMarker", "/a.PASSWORD.pdf\r\n/b.pdf.password\r\n/c.pdf.PASSWORD.PASSWORD /t.pdf 0 0 0",
                  Form::Job, Paths{"/a.PASSWORD.pdf", "/b.pdf.password", "/c.pdf.PASSWORD"}, "/t.pdf", false, false,
                  false, ""}),
    ::pw::test::CaseName());

struct BadCase {
    const char* name;
    std::string text;
    std::int32_t number;
    std::string message;  // a part of the description
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ParseMergeRequestRefusesTest : public testing::TestWithParam<BadCase> {};

TEST_P(ParseMergeRequestRefusesTest, WithAClearError) {
    const BadCase& c = GetParam();
    try {
        ParseMergeRequest(c.text);
        FAIL() << "accepted: " << c.text;
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_NE(e.description().find(c.message), std::string::npos) << e.description();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseMergeRequestRefusesTest,
    testing::Values(BadCase{"NoArguments", "", errnum::InvalidProcedureCall, "got 0"},
                    BadCase{"FourTokens", "/a.pdf /t.pdf 0 0", errnum::InvalidProcedureCall, "got 4"},
                    BadCase{"SevenTokens", "/a.pdf /t.pdf 0 0 0 /i.pdf x", errnum::InvalidProcedureCall, "got 7"},
                    // A path with an unencoded space shifts the tokens.
                    BadCase{"UnencodedSpace", "/My Out/a.pdf /t.pdf 0 0 0", errnum::TypeMismatch,
                            "forward flag is not an integer: \"/t.pdf\""},
                    BadCase{"ForwardWord", "/a.pdf /t.pdf yes 0 0", errnum::TypeMismatch,
                            "forward flag is not an integer: \"yes\""},
                    BadCase{"AddFraction", "/a.pdf /t.pdf 0 1.5 0", errnum::TypeMismatch,
                            "add-to-existing flag is not an integer: \"1.5\""},
                    BadCase{"EmptyAppendOption", "/a.pdf /t.pdf 0 0 ", errnum::TypeMismatch,
                            "append option is not an integer: \"\""},
                    BadCase{"PlusSign", "/a.pdf /t.pdf +1 0 0", errnum::TypeMismatch, "forward flag"},
                    BadCase{"EmptyList", " /t.pdf 0 0 0", errnum::InvalidProcedureCall, "list of PDFs to merge is empty"},
                    BadCase{"OnlyEmptyEntries", "\r\n\r\n /t.pdf 0 0 0", errnum::InvalidProcedureCall,
                            "list of PDFs to merge is empty"},
                    BadCase{"EmptyTarget", "/a.pdf  0 0 0", errnum::InvalidProcedureCall, "target PDF is empty"}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::sheafbinder
