#include <gtest/gtest.h>

#include "platform/office/Excel.h"
#include "platform/office/PaperSizes.h"
#include "platform/office/Word.h"

#include "tests/support/CaseName.h"

namespace pw::word {
namespace {

struct PaperCase {
    int code;
    double widthInches;  // portrait
    double heightInches;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << "code=" << c.code << " inches=" << c.widthInches << "x" << c.heightInches; }

class PaperSizesTest : public ::testing::TestWithParam<PaperCase> {};

constexpr double kMmPerInch = 25.4;

TEST_P(PaperSizesTest, EachCodeGivesItsSheetInBothOrientations) {
    const auto sheet = PaperDimensions(GetParam().code);
    ASSERT_TRUE(sheet);
    const PageDimensions portrait = Oriented(*sheet, false);
    const PageDimensions landscape = Oriented(*sheet, true);
    EXPECT_NEAR(portrait.width / 100.0, GetParam().widthInches * kMmPerInch, 0.5);
    EXPECT_NEAR(portrait.height / 100.0, GetParam().heightInches * kMmPerInch, 0.5);
    EXPECT_EQ(landscape, (PageDimensions{portrait.height, portrait.width}));
}

INSTANTIATE_TEST_SUITE_P(SettingsPapers, PaperSizesTest,
                         ::testing::Values(PaperCase{wdPaperLetter, 8.5, 11}, PaperCase{wdPaperTabloid, 11, 17},
                                           PaperCase{wdPaperLedger, 11, 17}, PaperCase{wdPaperLegal, 8.5, 14},
                                           PaperCase{wdPaperExecutive, 7.25, 10.5},
                                           PaperCase{wdPaperA3, 297 / kMmPerInch, 420 / kMmPerInch},
                                           PaperCase{wdPaperA4, 210 / kMmPerInch, 297 / kMmPerInch},
                                           PaperCase{wdPaper11x17, 11, 17}, PaperCase{wdPaper10x14, 10, 14}),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

TEST(PaperSizesTest, TheSheetIsGivenAsNamed) {
    EXPECT_EQ(PaperDimensions(wdPaperA4), (PageDimensions{21000, 29700}));
    EXPECT_EQ(PaperDimensions(wdPaperLedger), (PageDimensions{43180, 27940}));  // 17 x 11 in
}

TEST(PaperSizesTest, CodesOutsideTheSettingsHaveNoSize) {
    for (int code : {3, 8, 9, 24, 41, -1}) EXPECT_FALSE(PaperDimensions(code)) << code;
}

}  // namespace
}  // namespace pw::word

namespace pw::excel {
namespace {

struct ExcelPaperCase {
    int wordCode;
    int excelCode;
};

void PrintTo(const ExcelPaperCase& c, std::ostream* os) { *os << "wordCode=" << c.wordCode << " excelCode=" << c.excelCode; }

class ExcelPaperTest : public ::testing::TestWithParam<ExcelPaperCase> {};

TEST_P(ExcelPaperTest, EachPaperOfTheSettingsHasItsExcelCodeAndTheSameSheet) {
    EXPECT_EQ(PaperSizeForWordCode(GetParam().wordCode), GetParam().excelCode);
    ASSERT_TRUE(PaperDimensions(GetParam().excelCode));
    EXPECT_EQ(PaperDimensions(GetParam().excelCode), word::PaperDimensions(GetParam().wordCode));
}

INSTANTIATE_TEST_SUITE_P(
    SettingsPapers, ExcelPaperTest,
    ::testing::Values(ExcelPaperCase{word::wdPaperLetter, xlPaperLetter}, ExcelPaperCase{word::wdPaperTabloid, xlPaperTabloid},
                      ExcelPaperCase{word::wdPaperLedger, xlPaperLedger}, ExcelPaperCase{word::wdPaperLegal, xlPaperLegal},
                      ExcelPaperCase{word::wdPaperExecutive, xlPaperExecutive}, ExcelPaperCase{word::wdPaperA3, xlPaperA3},
                      ExcelPaperCase{word::wdPaperA4, xlPaperA4}, ExcelPaperCase{word::wdPaper11x17, xlPaper11x17},
                      ExcelPaperCase{word::wdPaper10x14, xlPaper10x14}),
    [](const auto& info) { return "word" + std::to_string(info.param.wordCode); });

TEST(ExcelPaperTest, TheCodesAreExcelsOwn) {
    EXPECT_EQ(xlPaperLetter, 1);
    EXPECT_EQ(xlPaperA4, 9);
    EXPECT_EQ(xlPaper11x17, 17);
    EXPECT_EQ(xlPortrait, 1);
    EXPECT_EQ(xlLandscape, 2);
    EXPECT_EQ(PaperDimensions(xlPaperA4), (word::PageDimensions{21000, 29700}));
}

TEST(ExcelPaperTest, CodesOutsideTheTableHaveNoCounterpart) {
    for (int code : {3, 8, 9, 24, 41, -1}) EXPECT_FALSE(PaperSizeForWordCode(code)) << code;
    // Excel's own codes differ from Word's: Word's Letter (2) is no Excel paper here.
    for (int code : {0, 2, 6, 19, 23, -1}) EXPECT_FALSE(PaperDimensions(code)) << code;
}

}  // namespace
}  // namespace pw::excel
