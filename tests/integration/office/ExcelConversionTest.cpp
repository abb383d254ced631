#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "platform/office/Excel.h"
#include "platform/office/WordErrors.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

constexpr double kA4Short = 595.3, kA4Long = 841.9, kLetterShort = 612, kLetterLong = 792;

class ExcelConversionTest : public ::testing::Test {
protected:
    static excel::Application& excel() { return *SharedExcel(); }
    const fs::path& work() const { return work_.path(); }

    // What the conversion does with each sheet before the export.
    static void SetUpSheets(excel::Workbook& workbook, int paperSize, int orientation) {
        auto sheets = workbook.Worksheets();
        for (int i = 1; i <= sheets->Count(); ++i) {
            auto sheet = sheets->Item(i);
            sheet->PageSetup()->SetPaperSize(paperSize);
            sheet->PageSetup()->SetOrientation(orientation);
            sheet->Columns()->AutoFit();
        }
    }
    static void Export(excel::Workbook& workbook, const fs::path& pdf, bool ignorePrintAreas = true) {
        workbook.ExportAsFixedFormat({.Type = excel::xlTypePDF,
                                      .Filename = pdf.string(),
                                      .Quality = excel::xlQualityStandard,
                                      .IncludeDocProperties = true,
                                      .IgnorePrintAreas = ignorePrintAreas,
                                      .OpenAfterPublish = false});
    }

    // A sheet far wider than any page: 40 columns of text, 300 rows.
    fs::path WriteWideCsv(const std::string& name) const {
        const fs::path csv = work() / name;
        std::ofstream out(csv, std::ios::binary);
        for (int row = 1; row <= 300; ++row) {
            for (int column = 1; column <= 40; ++column) out << (column > 1 ? "," : "") << "R" << row << " C" << column << " text";
            out << "\r\n";
        }
        return csv;
    }
    static fs::path Fixture(const std::string& name) { return fs::path(PW_TEST_DATA) / "office" / "attachments" / name; }

    ScopedTempDir work_;
};

TEST_F(ExcelConversionTest, AWideSheetIsFittedToTheWidthOfTheConfiguredPaper) {
    const fs::path pdf = work() / "wide.pdf";
    const auto start = std::chrono::steady_clock::now();
    auto workbook = excel().Workbooks()->Open(WriteWideCsv("wide.csv").string());
    SetUpSheets(*workbook, excel::xlPaperA4, excel::xlLandscape);
    Export(*workbook, pdf);
    workbook->Close(false);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    const auto pages = PdfPageSizes(pdf);
    RecordProperty("pages", static_cast<int>(pages.size()));
    RecordProperty("milliseconds", static_cast<int>(ms.count()));
    ASSERT_FALSE(pages.empty());
    ExpectEveryPage(pages, kA4Long, kA4Short);
    // Fitted to the width every page holds all 40 columns; 300 rows need only a few pages down.
    EXPECT_LE(pages.size(), 12u);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("R1 C40 text"), std::string::npos);
    EXPECT_NE(text.find("R300 C1 text"), std::string::npos);
}

TEST_F(ExcelConversionTest, WithoutThePageSetupTheSameSheetIsCutIntoManyPages) {
    // The comparison that shows what fitting to the width does.
    const fs::path pdf = work() / "unfitted.pdf";
    auto workbook = excel().Workbooks()->Open(WriteWideCsv("unfitted.csv").string());
    Export(*workbook, pdf);
    workbook->Close(false);
    const auto pages = PdfPageSizes(pdf);
    RecordProperty("pages", static_cast<int>(pages.size()));
    EXPECT_GT(pages.size(), 30u);
}

TEST_F(ExcelConversionTest, EverySheetOfAWorkbookGetsThePaperAndItsPrintAreasAreIgnored) {
    const fs::path source = work() / "Figures.xlsx";
    fs::copy_file(Fixture("workbook.xlsx"), source);
    const fs::path pdf = work() / "Figures.pdf";
    auto workbook = excel().Workbooks()->Open(source.string());
    SetUpSheets(*workbook, excel::xlPaperLetter, excel::xlPortrait);
    Export(*workbook, pdf);
    workbook->Close(false);

    const auto pages = PdfPageSizes(pdf);
    ExpectEveryPage(pages, kLetterShort, kLetterLong);
    const std::string text = PdfText(pdf);
    // The first sheet's print area is A1:B2; ignored, the whole sheet and the other two are there.
    EXPECT_NE(text.find("Row 120 column 30 text"), std::string::npos);
    EXPECT_NE(text.find("33"), std::string::npos);
    EXPECT_GE(pages.size(), 3u);
}

TEST_F(ExcelConversionTest, PrintAreasHoldWhenTheyAreNotIgnored) {
    const fs::path source = work() / "Figures.xlsx";
    fs::copy_file(Fixture("workbook.xlsx"), source);
    const fs::path pdf = work() / "Figures.pdf";
    auto workbook = excel().Workbooks()->Open(source.string());
    Export(*workbook, pdf, false);
    workbook->Close(false);
    // Without the columns fitted the cells' text is cut at their edges.
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Row 2 column"), std::string::npos);
    EXPECT_EQ(text.find("Row 3 column"), std::string::npos);
    EXPECT_EQ(PdfPageCount(pdf), 3);
}

TEST_F(ExcelConversionTest, PaperAndOrientationOutsideExcelsCodesRaise1004) {
    const fs::path source = work() / "small.csv";
    std::ofstream(source) << "a,b\n1,2\n";
    auto workbook = excel().Workbooks()->Open(source.string());
    auto setup = workbook->Worksheets()->Item(1)->PageSetup();
    EXPECT_EQ(RaisedBy([&] { setup->SetPaperSize(2); }).number(), 1004);  // Word's Letter is no Excel code
    EXPECT_EQ(RaisedBy([&] { setup->SetOrientation(0); }).number(), 1004);
    EXPECT_EQ(RaisedBy([&] { workbook->ExportAsFixedFormat({.Type = excel::xlTypeXPS, .Filename = "x.xps"}); }).number(),
              errnum::InvalidProcedureCall);
    workbook->Close(false);
}

TEST_F(ExcelConversionTest, TextFilesOpenAsWorkbooks) {
    const fs::path prn = work() / "Report.prn";
    std::ofstream(prn, std::ios::binary) << "Item     Count\r\nApples   12\r\nPears    7\r\n";
    const fs::path pdf = work() / "Report.pdf";
    auto workbook = excel().Workbooks()->Open(prn.string());
    EXPECT_EQ(workbook->Worksheets()->Count(), 1);
    Export(*workbook, pdf);
    workbook->Close(false);
    EXPECT_NE(PdfText(pdf).find("Apples"), std::string::npos);
}

TEST_F(ExcelConversionTest, AnEmptyWorkbookGivesAPdf) {
    const fs::path csv = work() / "empty.csv";
    std::ofstream(csv, std::ios::binary) << "";
    const fs::path pdf = work() / "empty.pdf";
    auto workbook = excel().Workbooks()->Open(csv.string());
    SetUpSheets(*workbook, excel::xlPaperA4, excel::xlPortrait);
    Export(*workbook, pdf);
    workbook->Close(false);
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(ExcelConversionTest, OpenFailuresRaiseAsExcel) {
    const Err missing = RaisedBy([&] { excel().Workbooks()->Open((work() / "gone.xlsx").string()); });
    EXPECT_EQ(missing.number(), word::wderr::FileNotFound);
    EXPECT_EQ(missing.source(), "Microsoft Excel");

    const fs::path damaged = work() / "damaged.xlsx";
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 not really a workbook";
    const Err broken = RaisedBy([&] { excel().Workbooks()->Open(damaged.string()); });
    EXPECT_EQ(broken.number(), word::wderr::CommandFailed);
    EXPECT_EQ(broken.source(), "Microsoft Excel");
}

TEST_F(ExcelConversionTest, AnExportThatCannotBeWrittenRaisesAndLeavesNothing) {
    const fs::path source = work() / "small.csv";
    std::ofstream(source) << "a,b\n1,2\n";
    auto workbook = excel().Workbooks()->Open(source.string());
    const fs::path target = work() / "no such folder" / "out.pdf";
    const Err error = RaisedBy([&] { Export(*workbook, target); });
    EXPECT_EQ(error.number(), word::wderr::CommandFailed);
    EXPECT_FALSE(fs::exists(target));
    const fs::path tooLong = work() / (std::string(300, 'x') + ".pdf");
    EXPECT_EQ(RaisedBy([&] { Export(*workbook, tooLong); }).number(), word::wderr::StringTooLong);
    workbook->Close(false);
}

TEST_F(ExcelConversionTest, VersionIsTheOfficesMajorAndMinor) {
    const std::string version = excel().Version();
    ASSERT_NE(version.find('.'), std::string::npos) << version;
    EXPECT_GE(std::stoi(version.substr(0, version.find('.'))), 6);
}

}  // namespace
}  // namespace pw::test
