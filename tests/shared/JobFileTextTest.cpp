#include "shared/JobFileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Err.h"
#include "platform/xml/PugiDOMDocument.h"
#include "tests/support/CaseName.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

struct JobTextCase {
    const char* name;
    std::string value;
    std::string written;  // the element as it lies in the file
};

void PrintTo(const JobTextCase& c, std::ostream* os) {
    *os << c.name << " " << test::Quoted(c.value) << " -> " << test::Quoted(c.written);
}

class JobTextTest : public testing::TestWithParam<JobTextCase> {
protected:
    test::ScopedTempDir temp;
};

// The value goes into a saved file and comes back from it byte for byte, through a document that
// only loads what is well-formed UTF-8.
TEST_P(JobTextTest, IsWrittenSoThatTheReaderGetsItBackWhole) {
    const auto writer = xml::MakePugiDOMDocument();
    const auto element = writer->createElement("DestinationFile");
    PutJobText(*element, GetParam().value);
    writer->appendChild(element);
    const fs::path file = temp.path() / "12345.xml";
    writer->save(file.string());
    EXPECT_EQ(test::Quoted(test::ReadAll(file)), test::Quoted(GetParam().written));

    const auto reader = xml::MakePugiDOMDocument();
    ASSERT_TRUE(reader->load(file.string())) << reader->parseError().reason;
    if (GetParam().value.empty()) return;
    EXPECT_EQ(test::Quoted(JobText(reader->documentElement())), test::Quoted(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, JobTextTest,
    testing::Values(
        // What XML holds stays as it has always been written.
        JobTextCase{"Utf8Path", "/home/anna/Größe für Q3 €/Report", "<DestinationFile>/home/anna/Größe für Q3 €/Report</DestinationFile>"},
        JobTextCase{"Markup", "/out/Q&A <notes>", "<DestinationFile>/out/Q&amp;A &lt;notes&gt;</DestinationFile>"},
        JobTextCase{"PercentInAUtf8Path", "/out/100%25 done", "<DestinationFile>/out/100%25 done</DestinationFile>"},
        JobTextCase{"TabLineFeedAndDelete", "/out/a\tb\nc\x7f", "<DestinationFile>/out/a\tb\nc\x7f</DestinationFile>"},
        JobTextCase{"Empty", "", "<DestinationFile/>"},
        // A byte that is not UTF-8, as a folder made under a Latin-1 locale names it.
        JobTextCase{"Latin1Folder", "/home/anna/Caf\xe9 & Bar/Report",
                    "<DestinationFile Encoding=\"Percent\">/home/anna/Caf%E9 &amp; Bar/Report</DestinationFile>"},
        JobTextCase{"PercentBesideAStrayByte", "/out/50%\xe9", "<DestinationFile Encoding=\"Percent\">/out/50%25%E9</DestinationFile>"},
        JobTextCase{"Utf8BesideAStrayByte", "/out/Köln \xfc", "<DestinationFile Encoding=\"Percent\">/out/Köln %FC</DestinationFile>"},
        JobTextCase{"TruncatedSequence", "/out/a\xc3", "<DestinationFile Encoding=\"Percent\">/out/a%C3</DestinationFile>"},
        JobTextCase{"OverlongSlash", "/out/\xc0\xaf", "<DestinationFile Encoding=\"Percent\">/out/%C0%AF</DestinationFile>"},
        JobTextCase{"EncodedSurrogate", "/out/\xed\xa0\x80", "<DestinationFile Encoding=\"Percent\">/out/%ED%A0%80</DestinationFile>"},
        // A control character a subject carried into a name, and a carriage return XML would read as a line feed.
        JobTextCase{"ControlCharacters", "/out/Re:\x01 Bell\x07", "<DestinationFile Encoding=\"Percent\">/out/Re:%01 Bell%07</DestinationFile>"},
        JobTextCase{"CarriageReturn", "/out/a\r\nb", "<DestinationFile Encoding=\"Percent\">/out/a%0D\nb</DestinationFile>"}),
    ::pw::test::CaseName());

struct UnreadableCase {
    const char* name;
    std::string xml;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name << " " << test::Quoted(c.xml); }

class UnreadableJobTextTest : public testing::TestWithParam<UnreadableCase> {};

// A value that cannot be read back as it was written is an error, never a wrong path.
TEST_P(UnreadableJobTextTest, RaisesInvalidProcedureCall) {
    const auto dom = xml::MakePugiDOMDocument();
    ASSERT_TRUE(dom->loadXML(GetParam().xml));
    EXPECT_EQ(test::RaisedBy([&] { JobText(dom->documentElement()); }).number(), errnum::InvalidProcedureCall);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UnreadableJobTextTest,
    testing::Values(UnreadableCase{"PercentAtTheEnd", "<SourceFile Encoding=\"Percent\">/out/a%</SourceFile>"},
                    UnreadableCase{"OneHexDigit", "<SourceFile Encoding=\"Percent\">/out/a%E</SourceFile>"},
                    UnreadableCase{"NoHexDigits", "<SourceFile Encoding=\"Percent\">/out/a%GG.htm</SourceFile>"},
                    UnreadableCase{"UnknownMark", "<SourceFile Encoding=\"Base64\">L291dA==</SourceFile>"}),
    ::pw::test::CaseName());

TEST(JobTextReadTest, AnElementWithoutContentRaisesObjectNotSet) {
    const auto dom = xml::MakePugiDOMDocument();
    ASSERT_TRUE(dom->loadXML("<SourceFile/>"));
    EXPECT_EQ(test::RaisedBy([&] { JobText(dom->documentElement()); }).number(), errnum::ObjectNotSet);
    EXPECT_EQ(test::RaisedBy([&] { JobText(nullptr); }).number(), errnum::ObjectNotSet);
}

TEST(JobTextReadTest, EscapesInAnUnmarkedValueAreTakenAsTheyStand) {
    const auto dom = xml::MakePugiDOMDocument();
    ASSERT_TRUE(dom->loadXML("<SourceFile>/out/Caf%E9.htm</SourceFile>"));
    EXPECT_EQ(JobText(dom->documentElement()), "/out/Caf%E9.htm");
}

}  // namespace
}  // namespace pw
