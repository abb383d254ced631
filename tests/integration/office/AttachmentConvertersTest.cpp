// The executable's converters for workbooks, presentations and images, on the real office and image library.
#include <Magick++.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "platform/imaging/MagickImaging.h"
#include "platform/office/LibreOfficePowerPoint.h"
#include "processing/ImagesToPdf.h"
#include "processing/OfficeConversion.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConverterBed.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kLetterShort = 612, kLetterLong = 792, kA4Short = 595.3, kA4Long = 841.9;

// Word and Excel are the program's shared offices; PowerPoint starts an office per presentation,
// as the run asks it to quit after each.
class AttachmentConvertersTest : public ConverterBed {
protected:
    AttachmentConvertersTest() {
        UseWord([] { return SharedWord(); });
        activation.Register("Excel.Application", [this] {
            ++excelsMade;
            return SharedExcel();
        });
        activation.Register("PowerPoint.Application", [this] {
            ++powerPointsMade;
            return office::MakeLibreOfficePowerPoint(OptionsIn(officeTemp.path()));
        });
        imaging::RegisterMagickImageBox(activation);
        run.pictureLoader = imaging::MakeMagickPictureLoader();
    }

    // Prints what one conversion took and gave, for the record.
    static void Measure(const std::string& what, Clock::time_point start, const fs::path& pdf) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const auto pages = PdfPageSizes(pdf);
        std::cout << "[ measured ] " << what << ": " << ms << " ms, " << pages.size() << " page(s)";
        if (!pages.empty()) std::cout << " of " << pages[0].width << " x " << pages[0].height << " pt";
        std::cout << std::endl;
    }
    int excelsMade = 0;
    int powerPointsMade = 0;
    ScopedTempDir officeTemp;
};

// --- images ------------------------------------------------------------------------------------------

struct ImageCase {
    const char* name;
    const char* file;
    int width, height;  // pixels
    bool resaved;       // goes through a JPEG beside it
};

void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << std::boolalpha << "file=" << test::Quoted(c.file) << " pixels=" << c.width << "x" << c.height << " resaved=" << c.resaved;
}

class ImageToPdfTest : public AttachmentConvertersTest, public testing::WithParamInterface<ImageCase> {};

void WriteImage(const fs::path& file, int width, int height) {
    Magick::Image image(Magick::Geometry(static_cast<size_t>(width), static_cast<size_t>(height)), Magick::Color("white"));
    image.fillColor("navy");
    image.draw(Magick::DrawableRectangle(width / 10.0, height / 10.0, width * 0.9, height * 0.9));
    image.write(file.string());
}

TEST_P(ImageToPdfTest, AnImageBecomesAOnePagePdfHoldingIt) {
    const ImageCase& c = GetParam();
    so.objSettings->intPaperSize = 2;  // Letter, portrait
    const fs::path image = temp.path() / c.file;
    WriteImage(image, c.width, c.height);
    const std::string destination = out.file(fs::path(c.file).stem().string());

    const auto start = Clock::now();
    const std::string pdf = fncConvertImageToPDF(run, c.file, image.string(), destination, 17);
    ASSERT_EQ(pdf, destination + ".pdf");
    Measure(std::string("image ") + c.file + " (" + std::to_string(c.width) + " x " + std::to_string(c.height) + " px)",
            start, pdf);

    EXPECT_EQ(PdfPageCount(pdf), 1);
    ExpectEveryPage(PdfPageSizes(pdf), kLetterShort, kLetterLong);
    EXPECT_EQ(PdfImageCount(pdf), 1) << PdfImageListing(pdf);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(c.file), std::string::npos);
    EXPECT_EQ(text.find("<img"), std::string::npos) << "the page came out as text";
    EXPECT_TRUE(fs::exists(image));
    EXPECT_EQ(fs::exists(image.parent_path() / (image.stem().string() + ".jpg")), c.resaved);
    // Nothing but the image and its JPEG is left in the temporary folder: the page is gone.
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_TRUE(entry.path() == image || entry.path().extension() == ".jpg") << entry.path();
    EXPECT_TRUE(reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ThreeTypes, ImageToPdfTest,
    testing::Values(ImageCase{"Png", "Scan Copy \xC3\x9C & Co.png", 1600, 500, true},
                    ImageCase{"Tiff", "tall scan.tif", 400, 1500, true}, ImageCase{"Gif", "logo.gif", 240, 120, false}),
    ::pw::test::CaseName());

// --- workbooks ---------------------------------------------------------------------------------------

TEST_F(AttachmentConvertersTest, WorkbooksGetThePaperOfTheSettingsFittedToItsWidthInOneExcel) {
    so.objSettings->intPaperSize = 7;          // A4
    so.objSettings->intPaperOrientation = 1;  // landscape
    const fs::path csv = temp.path() / "Wide export.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        for (int row = 1; row <= 300; ++row) {
            for (int column = 1; column <= 40; ++column) out << (column > 1 ? "," : "") << "R" << row << " C" << column;
            out << "\r\n";
        }
    }
    const fs::path xlsx = temp.path() / "Figures.xlsx";
    fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "attachments" / "workbook.xlsx", xlsx);

    auto start = Clock::now();
    const std::string wide = fncConvertExcelDocumentsToPDF(run, csv.string(), out.file("Wide export"), 17, false);
    ASSERT_EQ(wide, out.file("Wide export") + ".pdf");
    Measure("workbook Wide export.csv (40 x 300 cells)", start, wide);
    start = Clock::now();
    const std::string figures = fncConvertExcelDocumentsToPDF(run, xlsx.string(), out.file("Figures"), 17, false);
    ASSERT_EQ(figures, out.file("Figures") + ".pdf");
    Measure("workbook Figures.xlsx (3 sheets, 30 x 120 cells on the first)", start, figures);

    ExpectEveryPage(PdfPageSizes(wide), kA4Long, kA4Short);
    ExpectEveryPage(PdfPageSizes(figures), kA4Long, kA4Short);
    // Fitted to the width, 40 columns and 300 rows take a few pages; unfitted they took over 30.
    EXPECT_LE(PdfPageCount(wide), 8);
    EXPECT_NE(PdfText(wide).find("R300 C40"), std::string::npos);
    EXPECT_NE(PdfText(figures).find("Row 120 column 30 text"), std::string::npos);  // print area ignored
    EXPECT_EQ(excelsMade, 1);
    EXPECT_TRUE(run.objExcelApp);
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_FALSE(fs::exists(xlsx));
    EXPECT_TRUE(reports.empty());
    run.objExcelApp.reset();  // the program's Excel stays for the other tests
}

TEST_F(AttachmentConvertersTest, ADamagedWorkbookIsReportedAndGivesNothing) {
    const fs::path broken = temp.path() / "broken.xlsx";
    std::ofstream(broken, std::ios::binary) << "PK\x03\x04 not a workbook";
    EXPECT_EQ(fncConvertExcelDocumentsToPDF(run, broken.string(), out.file("broken"), 17, false), "");
    expectReport("MSOffice.fncConvertExcelDocumentsToPDF", 4198);
    EXPECT_FALSE(fs::exists(broken));
    EXPECT_FALSE(fs::exists(out.file("broken.pdf")));
    run.objExcelApp.reset();
}

// --- presentations -----------------------------------------------------------------------------------

TEST_F(AttachmentConvertersTest, ADeckBecomesOnePagePerSlideAndItsPowerPointEnds) {
    const fs::path deck = temp.path() / "Quarterly Deck.pptx";
    fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "attachments" / "deck.pptx", deck);

    const auto start = Clock::now();
    const std::string pdf = fncConvertPowerPointDocumentsToPDF(run, deck.string(), out.file("Quarterly Deck"), 17, true);
    ASSERT_EQ(pdf, out.file("Quarterly Deck") + ".pdf");
    Measure("presentation Quarterly Deck.pptx (4 slides, 1 hidden), office start included", start, pdf);

    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(powerPointsMade, 1);
    EXPECT_FALSE(run.objPowerPointApp);
    EXPECT_TRUE(ProcessesMentioning(officeTemp.path().string()).empty()) << "the presentation's office still runs";
    EXPECT_FALSE(fs::exists(deck));
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace pw::test
