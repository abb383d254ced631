#include "export/JobFile.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/xml/PugiDOMDocument.h"
#include "shared/JobFileText.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/RaisedBy.h"

namespace pw {
namespace {

class JobFileTest : public test::ExportBed {};

TEST_F(JobFileTest, ABatchJobHasItsEntriesAndNoPdfPath) {
    Draw({{54321, test::kHtmlNumber}});
    JobFile job(so);
    job.AddConvertFile(0, Temp("11111.htm"), "/home/anna/Out/Offer 2024", "");
    job.AddConvertFile(23, Temp("22222.htm"), "/home/anna/Out/Q&A <notes>", Temp("1234567_Attachments/"));
    EXPECT_EQ(job.Save(std::nullopt), Temp("54321.xml"));
    EXPECT_EQ(test::ReadAll(Temp("54321.xml")),
              "<DocumentProcess>"
              "<ConvertFile><Format>0</Format><SourceFile>" + Temp("11111.htm") + "</SourceFile>"
              "<DestinationFile>/home/anna/Out/Offer 2024</DestinationFile><AttachmentTempFolder/></ConvertFile>"
              "<ConvertFile><Format>23</Format><SourceFile>" + Temp("22222.htm") + "</SourceFile>"
              "<DestinationFile>/home/anna/Out/Q&amp;A &lt;notes&gt;</DestinationFile>"
              "<AttachmentTempFolder>" + Temp("1234567_Attachments/") + "</AttachmentTempFolder></ConvertFile>"
              "</DocumentProcess>");
}

// A merge's entry carries its item's subject after the four values, where a reader that takes them
// by position finds nothing in its way; an empty subject is an element without content.
TEST_F(JobFileTest, ASubjectFollowsTheFourValues) {
    Draw({{54321, test::kHtmlNumber}});
    JobFile job(so);
    job.AddConvertFile(17, Temp("11111.htm"), Temp("Documents_47111"), "", "Q&A <notes>");
    job.AddConvertFile(17, Temp("22222.htm"), Temp("Documents_47112"), "", "");
    EXPECT_EQ(job.Save(std::string("/out/All")), Temp("54321.xml"));
    EXPECT_EQ(test::ReadAll(Temp("54321.xml")),
              "<DocumentProcess>"
              "<ConvertFile><Format>17</Format><SourceFile>" + Temp("11111.htm") + "</SourceFile>"
              "<DestinationFile>" + Temp("Documents_47111") + "</DestinationFile><AttachmentTempFolder/>"
              "<Subject>Q&amp;A &lt;notes&gt;</Subject></ConvertFile>"
              "<ConvertFile><Format>17</Format><SourceFile>" + Temp("22222.htm") + "</SourceFile>"
              "<DestinationFile>" + Temp("Documents_47112") + "</DestinationFile><AttachmentTempFolder/>"
              "<Subject/></ConvertFile>"
              "<PDFFilePath>/out/All</PDFFilePath>"
              "</DocumentProcess>");
}

// A folder made under a Latin-1 locale, and control characters a subject carried into a name: the
// executable reads back every byte, and the rest of the job is written as it always was.
TEST_F(JobFileTest, PathsXmlCannotHoldTravelEscapedAndTheExecutableReadsThemWhole) {
    Draw({{54321, test::kHtmlNumber}});
    JobFile job(so);
    const std::string destination = "/out/Re:\x01 Bell\x07 and\ttab\r\nnext";
    const std::string attachments = "/home/anna/Caf\xe9/1234567_Attachments/";
    const std::string pdf = "/home/anna/Caf\xe9/All & mails";
    job.AddConvertFile(17, Temp("11111.htm"), destination, attachments);
    const std::string path = job.Save(pdf);

    EXPECT_EQ(test::Quoted(test::ReadAll(path)),
              test::Quoted("<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>" + Temp("11111.htm") +
                           "</SourceFile><DestinationFile Encoding=\"Percent\">/out/Re:%01 Bell%07 and\ttab%0D\nnext"
                           "</DestinationFile><AttachmentTempFolder Encoding=\"Percent\">/home/anna/Caf%E9/"
                           "1234567_Attachments/</AttachmentTempFolder></ConvertFile><PDFFilePath Encoding=\"Percent\">"
                           "/home/anna/Caf%E9/All &amp; mails</PDFFilePath></DocumentProcess>"));
    const auto dom = xml::MakePugiDOMDocument();
    ASSERT_TRUE(dom->load(path)) << dom->parseError().reason;
    EXPECT_EQ(JobText(dom->selectSingleNode("//SourceFile")), Temp("11111.htm"));
    EXPECT_EQ(test::Quoted(JobText(dom->selectSingleNode("//DestinationFile"))), test::Quoted(destination));
    EXPECT_EQ(test::Quoted(JobText(dom->selectSingleNode("//AttachmentTempFolder"))), test::Quoted(attachments));
    EXPECT_EQ(test::Quoted(JobText(dom->selectSingleNode("//PDFFilePath"))), test::Quoted(pdf));
}

// The DOM document of the platform, except that it cannot save.
class UnsavableDocument final : public xml::DOMDocument {
public:
    std::string text() const override { return real_->text(); }
    void put_text(const std::string& text) override { real_->put_text(text); }
    std::shared_ptr<xml::XMLDOMNode> appendChild(const std::shared_ptr<xml::XMLDOMNode>& child) override {
        return real_->appendChild(child);
    }
    std::shared_ptr<xml::XMLDOMNode> selectSingleNode(const std::string& query) override {
        return real_->selectSingleNode(query);
    }
    std::shared_ptr<xml::XMLDOMNodeList> childNodes() override { return real_->childNodes(); }
    std::optional<std::string> getAttribute(const std::string& name) const override { return real_->getAttribute(name); }
    void setAttribute(const std::string& name, const std::string& value) override { real_->setAttribute(name, value); }
    void put_async(bool async) override { real_->put_async(async); }
    bool load(const std::string& source) override { return real_->load(source); }
    bool loadXML(const std::string& text) override { return real_->loadXML(text); }
    void save(const std::string&) override { throw Err(errnum::DiskFull, "Disk full", "MSXML2.DOMDocument"); }
    std::shared_ptr<xml::XMLDOMNode> documentElement() override { return real_->documentElement(); }
    std::shared_ptr<xml::XMLDOMNode> createElement(const std::string& name) override {
        return real_->createElement(name);
    }
    std::shared_ptr<xml::XMLDOMNodeList> getElementsByTagName(const std::string& name) override {
        return real_->getElementsByTagName(name);
    }
    xml::XMLDOMParseError parseError() const override { return real_->parseError(); }

private:
    std::shared_ptr<xml::DOMDocument> real_ = xml::MakePugiDOMDocument();
};

TEST_F(JobFileTest, AJobThatCannotBeWrittenRaisesAndLeavesNoFile) {
    activation.Register("MSXML2.DOMDocument.6.0", [] { return std::make_shared<UnsavableDocument>(); });
    Draw({{54321, test::kHtmlNumber}});
    JobFile job(so);
    job.AddConvertFile(17, Temp("11111.htm"), Temp("Documents_47111"), "");
    EXPECT_EQ(test::RaisedBy([&] { job.Save(std::string("/out/Report")); }).number(), errnum::DiskFull);
    EXPECT_TRUE(test::FilesIn(temp.path()).empty());
}

}  // namespace
}  // namespace pw
