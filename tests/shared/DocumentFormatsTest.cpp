#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/office/SaveFormats.h"
#include "shared/DocumentFormats.h"

namespace pw {
namespace {

// The office layer keeps how each format is written; every format the table offers must have a writer.
TEST(DocumentFormatsTest, EveryFormatHasAWriterInTheOfficeLayer) {
    for (const DocumentFormat& row : kDocumentFormats) {
        EXPECT_NO_THROW(word::SaveFormatOf(row.number)) << row.shortName;
    }
}

TEST(DocumentFormatsTest, NumbersExtensionsAndNamesAreEachTheirFormatsAlone) {
    std::set<int> numbers;
    std::set<std::string_view> extensions, shortNames, texts;
    for (const DocumentFormat& row : kDocumentFormats) {
        EXPECT_TRUE(numbers.insert(row.number).second) << row.shortName;
        EXPECT_TRUE(extensions.insert(row.extension).second) << row.shortName;
        EXPECT_TRUE(shortNames.insert(row.shortName).second) << row.shortName;
        EXPECT_TRUE(texts.insert(row.automationText).second) << row.shortName;
        EXPECT_TRUE(row.extension.starts_with('.')) << row.shortName;
        // The save dialog's filter names the extension it keeps.
        EXPECT_NE(row.filter.find("*" + std::string(row.extension)), std::string_view::npos) << row.shortName;
    }
}

TEST(DocumentFormatsTest, ARowIsFoundByItsNumberOrItsIndexAndNothingOutside) {
    ASSERT_NE(FindDocumentFormat(word::wdFormatOpenDocumentText), nullptr);
    EXPECT_EQ(FindDocumentFormat(word::wdFormatOpenDocumentText)->extension, ".odt");
    EXPECT_EQ(FindDocumentFormat(5), nullptr);
    EXPECT_EQ(FindDocumentFormat(-1), nullptr);
    ASSERT_NE(DocumentFormatAt(3), nullptr);
    EXPECT_EQ(DocumentFormatAt(3)->number, word::wdFormatDocumentDefault);
    EXPECT_EQ(DocumentFormatAt(8), nullptr);
    EXPECT_EQ(DocumentFormatAt(-1), nullptr);
}

}  // namespace
}  // namespace pw
