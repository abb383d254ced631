#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/xml/PugiDOMDocument.h"
#include "tests/support/CaseName.h"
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

TEST_F(PugiDOMDocumentTest, AnElementsAttributesAreSetSavedAndReadBack) {
    auto root = doc->createElement("SourceFile");
    root->setAttribute("Encoding", "old");
    root->setAttribute("Encoding", "Percent & \"more\"");
    root->put_text("/tmp/a.htm");
    doc->appendChild(root);
    EXPECT_EQ(root->getAttribute("Encoding"), "Percent & \"more\"");
    EXPECT_EQ(root->getAttribute("Missing"), std::nullopt);
    // The text below an element is no attribute's.
    EXPECT_EQ(root->text(), "/tmp/a.htm");
    doc->save(dir.file("job.xml"));
    EXPECT_EQ(test::ReadAll(dir.file("job.xml")),
              "<SourceFile Encoding=\"Percent &amp; &quot;more&quot;\">/tmp/a.htm</SourceFile>");

    auto read = MakePugiDOMDocument();
    ASSERT_TRUE(read->load(dir.file("job.xml")));
    EXPECT_EQ(read->documentElement()->getAttribute("Encoding"), "Percent & \"more\"");
    EXPECT_EQ(read->getAttribute("Encoding"), std::nullopt);
    EXPECT_EQ(read->selectSingleNode("//text()")->getAttribute("Encoding"), std::nullopt);
    EXPECT_THROW(read->setAttribute("Encoding", "x"), Err);
    EXPECT_THROW(read->documentElement()->setAttribute("has space", "x"), Err);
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

TEST_F(PugiDOMDocumentTest, ListsElementsByNameAndChildrenByPosition) {
    ASSERT_TRUE(doc->loadXML("<Root>\n  <Entry><A>1</A><B/><C>x<D>y</D></C></Entry>\n  <Other><Entry><A>2</A></Entry></Other>"
                             "\n</Root>"));
    auto entries = doc->getElementsByTagName("Entry");
    ASSERT_EQ(entries->length(), 2);
    EXPECT_EQ(entries->item(1)->text(), "2");
    EXPECT_EQ(entries->item(2), nullptr);
    EXPECT_EQ(entries->item(-1), nullptr);
    EXPECT_EQ(doc->getElementsByTagName("entry")->length(), 0);
    EXPECT_EQ(doc->getElementsByTagName("*")->length(), 9);

    // Whitespace between elements is no node; an empty element has no children.
    auto children = entries->item(0)->childNodes();
    ASSERT_EQ(children->length(), 3);
    EXPECT_EQ(children->item(0)->childNodes()->item(0)->text(), "1");
    EXPECT_EQ(children->item(1)->childNodes()->length(), 0);
    auto mixed = children->item(2)->childNodes();
    ASSERT_EQ(mixed->length(), 2);
    EXPECT_EQ(mixed->item(0)->text(), "x");
    EXPECT_EQ(mixed->item(1)->text(), "y");
    EXPECT_EQ(doc->childNodes()->length(), 1);
}

TEST_F(PugiDOMDocumentTest, ElementsNotPlacedYetAreNotListed) {
    auto root = doc->appendChild(doc->createElement("Root"));
    auto loose = Element("Entry", "x");
    root->appendChild(Element("Entry", "y"));
    EXPECT_EQ(doc->getElementsByTagName("Entry")->length(), 1);
    EXPECT_EQ(doc->childNodes()->length(), 1);
}

TEST_F(PugiDOMDocumentTest, TheParseErrorSaysWhyTheLastLoadFailed) {
    EXPECT_FALSE(doc->load(dir.file("missing.xml")));
    EXPECT_EQ(doc->parseError().errorCode, static_cast<std::int32_t>(0x800C0006));
    EXPECT_FALSE(doc->parseError().reason.empty());

    EXPECT_FALSE(doc->loadXML("<a><b></a>"));
    EXPECT_NE(doc->parseError().errorCode, 0);
    EXPECT_NE(doc->parseError().errorCode, static_cast<std::int32_t>(0x800C0006));
    EXPECT_GT(doc->parseError().filepos, 0);

    EXPECT_TRUE(doc->loadXML("<a/>"));
    EXPECT_EQ(doc->parseError().errorCode, 0);
    EXPECT_EQ(doc->parseError().reason, "");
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

// Well-formed, but not what MSXML takes by default; the document before stays as it was.
struct RefusedCase {
    const char* name;
    std::string xml;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedDocumentTest : public PugiDOMDocumentTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDocumentTest, IsRefusedWithMsxmlsReason) {
    ASSERT_TRUE(doc->loadXML("<Root>kept</Root>"));
    test::WriteAll(dir.file("job.xml"), GetParam().xml);
    EXPECT_FALSE(doc->load(dir.file("job.xml")));
    EXPECT_EQ(doc->parseError().errorCode, static_cast<std::int32_t>(0x80004005));
    EXPECT_EQ(doc->parseError().reason, GetParam().reason);
    EXPECT_EQ(doc->documentElement(), nullptr);
    EXPECT_FALSE(doc->loadXML(GetParam().xml));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocumentTest,
    testing::Values(
        RefusedCase{"InternalSubsetWithEntities",
                    "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY b \"bb\"><!ENTITY c \"&b;&b;\">]><a>&c;</a>",
                    "DTD is prohibited."},
        RefusedCase{"ExternalDeclaration", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", "DTD is prohibited."},
        RefusedCase{"Latin1ByteInText", "<a>Caf\xe9</a>", "An invalid character was found in text content."},
        RefusedCase{"CutSequenceInAnAttribute", "<a b=\"\xc3\"/>", "An invalid character was found in text content."},
        RefusedCase{"Latin1ByteInAName", "<caf\xe9/>", "An invalid character was found in text content."}),
    ::pw::test::CaseName());

// What the document says it is written in is how it is read: Latin-1 bytes are then text.
TEST_F(PugiDOMDocumentTest, TextInTheEncodingTheDocumentDeclaresLoads) {
    ASSERT_TRUE(doc->loadXML("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Caf\xe9</a>"));
    EXPECT_EQ(doc->documentElement()->text(), "Caf\xc3\xa9");
    ASSERT_TRUE(doc->loadXML("<a>Caf\xc3\xa9 \xe2\x82\xac</a>"));
    EXPECT_EQ(doc->documentElement()->text(), "Caf\xc3\xa9 \xe2\x82\xac");
}

// <a><a>...text...</a></a>, `levels` elements deep.
std::string Nested(std::size_t levels, const std::string& inside) {
    std::string xml;
    xml.reserve(levels * 7 + inside.size());
    for (std::size_t i = 0; i < levels; ++i) xml += "<a>";
    xml += inside;
    for (std::size_t i = 0; i < levels; ++i) xml += "</a>";
    return xml;
}

TEST_F(PugiDOMDocumentTest, ADocumentNestedDeeperThanMsxmlAllowsIsRefusedAndTheOldContentStays) {
    ASSERT_TRUE(doc->loadXML("<Root>kept</Root>"));
    for (std::size_t levels : {257u, 45000u, 1000000u}) {
        EXPECT_FALSE(doc->loadXML(Nested(levels, "x"))) << levels;
        EXPECT_EQ(doc->parseError().errorCode, static_cast<std::int32_t>(0x80004005));
        EXPECT_NE(doc->parseError().reason.find("256 levels"), std::string::npos) << doc->parseError().reason;
        EXPECT_EQ(doc->documentElement(), nullptr);
    }
}

TEST_F(PugiDOMDocumentTest, ADocumentAtTheDepthLimitLoadsAndReadsThrough) {
    test::WriteAll(dir.file("deep.xml"), Nested(256, "<b>deep</b>"));
    EXPECT_FALSE(doc->load(dir.file("deep.xml")));  // the <b> is level 257
    test::WriteAll(dir.file("deep.xml"), Nested(256, "deep"));
    ASSERT_TRUE(doc->load(dir.file("deep.xml")));
    EXPECT_EQ(doc->getElementsByTagName("a")->length(), 256);
    EXPECT_EQ(doc->text(), "deep");
}

// A document built in memory is not limited: reading it must not need a stack as deep as it is.
TEST_F(PugiDOMDocumentTest, ADeeplyBuiltDocumentIsSearchedAndReadWithoutRecursion) {
    // Built from the inside out, each step wrapping what was built so far.
    auto inner = Element("ConvertFile", "17");
    for (int i = 0; i < 100000; ++i) {
        auto outer = doc->createElement("a");
        outer->appendChild(inner);
        inner = outer;
    }
    doc->appendChild(inner);
    EXPECT_EQ(doc->getElementsByTagName("a")->length(), 100000);
    EXPECT_EQ(doc->getElementsByTagName("ConvertFile")->length(), 1);
    EXPECT_EQ(doc->text(), "17");
}

}  // namespace
}  // namespace pw::xml
