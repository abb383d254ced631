#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/xml/PugiDOMDocument.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::xml {
namespace {

class PugiDOMDocumentTest : public testing::Test {
protected:
    test::ScopedTempDir dir;
    std::shared_ptr<DOMDocument> doc = MakePugiDOMDocument();

    std::shared_ptr<XMLDOMNode> Element(const std::string& name, const std::string& text) {
        auto element = doc->createElement(name);
        element->put_text(text);
        return element;
    }
};

TEST_F(PugiDOMDocumentTest, AJobWrittenRootLastSavesWithoutDeclarationOrWhitespace) {
    doc->put_async(false);
    auto root = doc->createElement("DocumentProcess");
    auto entry = root->appendChild(doc->createElement("ConvertFile"));
    entry->appendChild(Element("Format", "17"));
    entry->appendChild(Element("SourceFile", "/tmp/My Mail & <Co>.htm"));
    entry->appendChild(Element("DestinationFile", ""));
    root->appendChild(Element("PDFFilePath", "/out/Merged"));
    EXPECT_EQ(doc->documentElement(), nullptr);
    doc->appendChild(root);

    doc->save(dir.file("job.xml"));
    EXPECT_EQ(test::ReadAll(dir.file("job.xml")),
              "<DocumentProcess><ConvertFile><Format>17</Format><SourceFile>/tmp/My Mail &amp; &lt;Co&gt;.htm"
              "</SourceFile><DestinationFile/></ConvertFile><PDFFilePath>/out/Merged</PDFFilePath></DocumentProcess>");
}

TEST_F(PugiDOMDocumentTest, LoadsAFileAndSelectsNodes) {
    test::WriteAll(dir.file("job.xml"),
                   "<?xml version=\"1.0\"?>\n<DocumentProcess>\n  <ConvertFile><Format>17</Format>"
                   "<SourceFile>/tmp/a b.htm</SourceFile></ConvertFile>\n  <PDFFilePath>/out/x</PDFFilePath>\n"
                   "</DocumentProcess>");
    ASSERT_TRUE(doc->load(dir.file("job.xml")));
    EXPECT_EQ(doc->selectSingleNode("DocumentProcess/PDFFilePath")->text(), "/out/x");
    EXPECT_EQ(doc->documentElement()->selectSingleNode("ConvertFile/SourceFile")->text(), "/tmp/a b.htm");
    EXPECT_EQ(doc->selectSingleNode("//Missing"), nullptr);
    EXPECT_EQ(doc->selectSingleNode("DocumentProcess/ConvertFile")->text(), "17/tmp/a b.htm");
    EXPECT_EQ(doc->selectSingleNode("//Format/text()")->text(), "17");
}

TEST_F(PugiDOMDocumentTest, ABrokenTextFailsToLoadAndLeavesTheDocumentEmpty) {
    ASSERT_TRUE(doc->loadXML("<a><b>1</b></a>"));
    auto held = doc->selectSingleNode("a/b");
    EXPECT_FALSE(doc->loadXML("<a><b></a>"));
    EXPECT_EQ(doc->documentElement(), nullptr);
    EXPECT_FALSE(doc->load(dir.file("missing.xml")));
    // A node taken before the reload is still safe to use.
    EXPECT_EQ(held->text(), "1");
}

TEST_F(PugiDOMDocumentTest, NodesNotPlacedYetAreNotFound) {
    auto loose = Element("Loose", "x");
    doc->appendChild(doc->createElement("Root"));
    EXPECT_EQ(doc->selectSingleNode("//Loose"), nullptr);
    EXPECT_EQ(doc->text(), "");
}

TEST_F(PugiDOMDocumentTest, RefusesWhatMsxmlRefuses) {
    doc->appendChild(doc->createElement("One"));
    EXPECT_THROW(doc->appendChild(doc->createElement("Two")), Err);
    EXPECT_THROW(doc->createElement("has space"), Err);
    EXPECT_THROW(doc->createElement(""), Err);
    auto other = MakePugiDOMDocument();
    EXPECT_THROW(doc->documentElement()->appendChild(other->createElement("Foreign")), Err);
    auto parent = doc->createElement("Parent");
    auto child = parent->appendChild(doc->createElement("Child"));
    EXPECT_THROW(child->appendChild(parent), Err);
    EXPECT_THROW(doc->selectSingleNode("///"), Err);
    EXPECT_THROW(doc->save(dir.file("no/such/folder/job.xml")), Err);
}

}  // namespace
}  // namespace pw::xml
