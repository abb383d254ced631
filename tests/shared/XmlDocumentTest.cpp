#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/xml/PugiDOMDocument.h"
#include "shared/XmlDocument.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

using testing::ElementsAre;

class XmlDocumentTest : public testing::Test {
protected:
    test::SharedBed bed;
};

TEST_F(XmlDocumentTest, TheNewestProgIdThatWorksGivesTheDocument) {
    bed.RefuseClass("MSXML2.DOMDocument.6.0");
    bool madeByThird = false;
    bed.activation.Register("MSXML2.DOMDocument.3.0", [&] {
        madeByThird = true;
        return xml::MakePugiDOMDocument();
    });
    EXPECT_NE(CreateXMLDocument(bed.so), nullptr);
    // 4.0 is still registered on pugixml: it answers before 3.0 is asked.
    EXPECT_FALSE(madeByThird);
    EXPECT_THAT(bed.creations, ElementsAre("MSXML2.DOMDocument.6.0"));
    EXPECT_TRUE(bed.responder.boxes.empty());
}

TEST_F(XmlDocumentTest, TheProgIdsAreTriedNewestFirstAndAFailureIsShown) {
    for (const char* progId :
         {"MSXML2.DOMDocument.6.0", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.3.0", "MSXML2.DOMDocument"})
        bed.RefuseClass(progId);
    EXPECT_EQ(CreateXMLDocument(bed.so), nullptr);
    // The second pass goes through Outlook first; without Outlook it has nothing to try.
    EXPECT_THAT(bed.creations, ElementsAre("MSXML2.DOMDocument.6.0", "MSXML2.DOMDocument.4.0",
                                           "MSXML2.DOMDocument.3.0", "MSXML2.DOMDocument"));
    ASSERT_EQ(bed.responder.boxes.size(), 1u);
    EXPECT_EQ(bed.responder.boxes[0].prompt,
              "There is a problem with the MS-XML library. Either it is corrupted or not installed!");
    EXPECT_EQ(bed.responder.boxes[0].icon(), forms::vbCritical);
    EXPECT_EQ(bed.responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_TRUE(bed.reports.empty());
}

}  // namespace
}  // namespace pw
