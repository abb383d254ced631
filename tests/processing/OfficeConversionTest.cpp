#include "processing/OfficeConversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/office/Word.h"
#include "tests/processing/ScriptedOffice.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConverterBed.h"

namespace pw::test {
namespace {

constexpr const char* kExcelLabel = "MSOffice.fncConvertExcelDocumentsToPDF";
constexpr const char* kPowerPointLabel = "MSOffice.fncConvertPowerPointDocumentsToPDF";

class OfficeConversionTest : public ConverterBed {
protected:
    OfficeConversionTest() {
        RegisterScripted<ScriptedExcel>(activation, "Excel.Application.14", excel);
        RegisterScripted<ScriptedPowerPoint>(activation, "PowerPoint.Application.14", powerPoint);
    }

    std::string ConvertWorkbook(const std::string& source, const std::string& destination, bool quit = false) {
        return fncConvertExcelDocumentsToPDF(run, source, destination, word::wdFormatPDF, quit);
    }
    std::string ConvertPresentation(const std::string& source, const std::string& destination, bool quit = true) {
        return fncConvertPowerPointDocumentsToPDF(run, source, destination, word::wdFormatPDF, quit);
    }
    static bool Logged(const OfficeScript& script, const std::string& entry) {
        return std::find(script.log.begin(), script.log.end(), entry) != script.log.end();
    }

    OfficeScript excel;
    OfficeScript powerPoint;
};

// --- Excel --------------------------------------------------------------------------------------

TEST_F(OfficeConversionTest, EverySheetGetsThePaperAndOrientationOfTheSettingsAndItsColumnsFitted) {
    so.objSettings->intPaperSize = word::wdPaperA4;
    so.objSettings->intPaperOrientation = word::wdOrientLandscape;
    const std::string source = TempFile("Figures.xlsx");
    const std::string destination = out.file("Figures");

    EXPECT_EQ(ConvertWorkbook(source, destination), destination + ".pdf");

    const std::vector<std::string> expected{
        "1:Version",
        "1:Workbooks.Open " + source,
        "1:Sheet1.PaperSize 9", "1:Sheet1.Orientation 2", "1:Sheet1.Columns.AutoFit",
        "1:Sheet2.PaperSize 9", "1:Sheet2.Orientation 2", "1:Sheet2.Columns.AutoFit",
        "1:Sheet3.PaperSize 9", "1:Sheet3.Orientation 2", "1:Sheet3.Columns.AutoFit",
        "1:ExportAsFixedFormat " + destination + ".pdf",
        "1:Close nosave",
    };
    EXPECT_EQ(excel.log, expected);
    ASSERT_EQ(excel.excelExports.size(), 1u);
    const excel::FixedFormatExport& options = excel.excelExports[0];
    EXPECT_EQ(options.Type, excel::xlTypePDF);
    EXPECT_EQ(options.Quality, excel::xlQualityStandard);
    EXPECT_TRUE(options.IncludeDocProperties);
    EXPECT_TRUE(options.IgnorePrintAreas);
    EXPECT_FALSE(options.OpenAfterPublish);
    EXPECT_FALSE(Exists(source));
    EXPECT_TRUE(run.objExcelApp);
    EXPECT_TRUE(reports.empty());
}

TEST_F(OfficeConversionTest, APaperWithoutAnExcelCodeLeavesTheSheetsPaperAlone) {
    so.objSettings->intPaperSize = 41;
    so.objSettings->intPaperOrientation = word::wdOrientPortrait;
    excel.sheets = 1;
    ConvertWorkbook(TempFile("a.xlsx"), out.file("a"));
    EXPECT_FALSE(Logged(excel, "1:Sheet1.PaperSize 41"));
    EXPECT_TRUE(Logged(excel, "1:Sheet1.Orientation 1"));
    EXPECT_TRUE(Logged(excel, "1:Sheet1.Columns.AutoFit"));
}

TEST_F(OfficeConversionTest, TwoWorkbooksShareOneExcelWhichIsQuitAtTheEnd) {
    ConvertWorkbook(TempFile("a.xlsx"), out.file("a"));
    ConvertWorkbook(TempFile("b.xlsx"), out.file("b"));
    EXPECT_EQ(excel.created, 1);
    EXPECT_TRUE(Logged(excel, "1:Visible 0"));  // the reuse test
    EXPECT_FALSE(Logged(excel, "1:Quit"));

    subQuitExcel(run);
    EXPECT_TRUE(Logged(excel, "1:Quit"));
    EXPECT_FALSE(run.objExcelApp);
    subQuitExcel(run);  // nothing left to quit
    EXPECT_EQ(std::count(excel.log.begin(), excel.log.end(), "1:Quit"), 1);
}

TEST_F(OfficeConversionTest, AnExcelThatNoLongerAnswersIsDroppedWithoutQuitAndANewOneMade) {
    ConvertWorkbook(TempFile("a.xlsx"), out.file("a"));
    excel.dead.insert(1);
    EXPECT_EQ(ConvertWorkbook(TempFile("b.xlsx"), out.file("b")), out.file("b") + ".pdf");
    EXPECT_EQ(excel.created, 2);
    EXPECT_FALSE(Logged(excel, "1:Quit"));
    EXPECT_TRUE(Logged(excel, "2:Workbooks.Open " + temp.file("b.xlsx")));
}

TEST_F(OfficeConversionTest, TheProgIdsAreTriedNewestFirst) {
    activation.Unregister("Excel.Application.14");
    std::vector<std::string> tried;
    for (const std::string progId : {"Excel.Application.14", "Excel.Application.12"}) {
        activation.Register(progId, [&tried, progId]() -> com::ObjectPtr {
            tried.push_back(progId);
            throw Err(errnum::CannotCreateObject, "ActiveX component can't create object", progId);
        });
    }
    RegisterScripted<ScriptedExcel>(activation, "Excel.Application", excel);
    EXPECT_EQ(ConvertWorkbook(TempFile("a.xlsx"), out.file("a")), out.file("a") + ".pdf");
    EXPECT_EQ(tried, (std::vector<std::string>{"Excel.Application.14", "Excel.Application.12"}));
    EXPECT_EQ(excel.created, 1);
}

struct NoApplicationCase {
    const char* name;
    bool excel;
};

void PrintTo(const NoApplicationCase& c, std::ostream* os) { *os << (c.excel ? "Excel" : "Word"); }

class NoApplicationTest : public OfficeConversionTest, public testing::WithParamInterface<NoApplicationCase> {};

TEST_P(NoApplicationTest, WithoutTheApplicationTheSourceIsDeletedAndNothingIsSaid) {
    for (const char* progId : {"Excel.Application.14", "PowerPoint.Application.14"}) activation.Unregister(progId);
    const std::string source = TempFile("a.file");
    const std::string result =
        GetParam().excel ? ConvertWorkbook(source, out.file("a")) : ConvertPresentation(source, out.file("a"));
    EXPECT_EQ(result, "");
    EXPECT_FALSE(Exists(source));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(BothApplications, NoApplicationTest,
                         testing::Values(NoApplicationCase{"Excel", true}, NoApplicationCase{"PowerPoint", false}),
                         ::pw::test::CaseName());

TEST_F(OfficeConversionTest, AMissingSourceGivesNothingAndLeavesTheInstanceRunning) {
    EXPECT_EQ(ConvertPresentation(temp.file("gone.pptx"), out.file("gone"), true), "");
    EXPECT_TRUE(run.objPowerPointApp);
    EXPECT_FALSE(Logged(powerPoint, "1:Quit"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(OfficeConversionTest, AWorkbookThatCannotBeOpenedIsReportedAndItsSourceDeleted) {
    excel.openError = Err(1004, "Excel cannot open the file.", "Microsoft Excel");
    const std::string source = TempFile("broken.xlsx");
    EXPECT_EQ(ConvertWorkbook(source, out.file("broken")), "");
    expectReport(kExcelLabel, 1004);
    EXPECT_FALSE(Exists(source));
    EXPECT_FALSE(Logged(excel, "1:Close nosave"));
}

TEST_F(OfficeConversionTest, ASourceOutsideTheTemporaryFolderIsLeftWhereItIs) {
    const std::string source = out.file("Mine.xlsx");
    WriteAll(source, "mine");
    EXPECT_EQ(ConvertWorkbook(source, out.file("Mine")), out.file("Mine") + ".pdf");
    EXPECT_TRUE(Exists(source));
}

// --- failed exports -------------------------------------------------------------------------------

struct PdfWriterCase {
    const char* name;
    bool excel;
    const char* version;
    const char* message;  // a part of the message shown
    int buttons;
};

void PrintTo(const PdfWriterCase& c, std::ostream* os) {
    *os << (c.excel ? "Excel" : "Word") << " version=" << test::Quoted(c.version) << " message=" << test::Quoted(c.message)
        << " buttons=" << c.buttons;
}

class PdfWriterTest : public OfficeConversionTest, public testing::WithParamInterface<PdfWriterCase> {};

TEST_P(PdfWriterTest, AnExportThatFailsWith4198SaysWhatIsMissingAndGivesNothing) {
    const PdfWriterCase& c = GetParam();
    OfficeScript& script = c.excel ? excel : powerPoint;
    script.version = c.version;
    script.exportErrors.push_back(word::CommandFailed("no PDF writer"));
    responder.answer(forms::MsgBoxResult::Yes);
    const std::string source = TempFile("a.file");
    const std::string result =
        c.excel ? ConvertWorkbook(source, out.file("a")) : ConvertPresentation(source, out.file("a"));

    EXPECT_EQ(result, "");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_NE(responder.boxes[0].prompt.find(c.message), std::string::npos) << responder.boxes[0].prompt;
    EXPECT_EQ(responder.boxes[0].buttons(), c.buttons);
    EXPECT_EQ(responder.boxes[0].icon(), forms::vbInformation);
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook (Process)");
    // Yes to the download offer opens the page; the other message's answer is not used.
    EXPECT_EQ(launcher->calls_.size(), c.buttons == forms::vbYesNo ? 1u : 0u);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(Exists(source));
}

INSTANTIATE_TEST_SUITE_P(
    ByVersion, PdfWriterTest,
    testing::Values(
        PdfWriterCase{"Excel12", true, "12.0", "Do you want to download it now from Microsoft website?", forms::vbYesNo},
        PdfWriterCase{"Excel14", true, "14.0",
                      "You need to have Microsoft Excel 2007/2010 installed to support PDF/XPS format!", forms::vbOKCancel},
        PdfWriterCase{"PowerPoint12", false, "12.0", "'Microsoft Save as PDF or XPS for 2007 Microsoft Office add-in'",
                      forms::vbYesNo},
        PdfWriterCase{"PowerPoint7", false, "7.4",
                      "You need to have Microsoft PowerPoint 2007/2010 installed to support PDF/XPS format!",
                      forms::vbOKCancel}),
    ::pw::test::CaseName());

TEST_F(OfficeConversionTest, ANameTooLongIsCutToEightCharactersOnceAndExportedAgain) {
    excel.exportErrors.push_back(word::WordErrFromErrno(word::WordStep::Save, ENAMETOOLONG, "x"));
    const std::string result = ConvertWorkbook(TempFile("a.xlsx"), out.file("Quarterly figures 2023"));
    EXPECT_EQ(result, out.file("Quarterl") + ".pdf");
    EXPECT_TRUE(Exists(result));
    ASSERT_EQ(excel.excelExports.size(), 2u);
    EXPECT_EQ(excel.excelExports[1].Filename, out.file("Quarterl") + ".pdf");
    EXPECT_TRUE(reports.empty());
}

TEST_F(OfficeConversionTest, ANameTooLongAgainAfterTheCutIsAFailedExport) {
    for (int i = 0; i < 2; ++i) powerPoint.exportErrors.push_back(word::WordErrFromErrno(word::WordStep::Save, ENAMETOOLONG, "x"));
    EXPECT_EQ(ConvertPresentation(TempFile("a.pptx"), out.file("Quarterly figures")), "");
    EXPECT_EQ(powerPoint.powerPointExports.size(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(OfficeConversionTest, AnExportIntoAMissingFolderSaysSoInsteadOfAskingForANewerExcel) {
    excel.exportErrors.push_back(word::CommandFailed("no PDF writer"));
    const std::string folder = out.file("Gone");

    EXPECT_EQ(ConvertWorkbook(TempFile("a.xlsx"), folder + "/Figures"), "");

    EXPECT_TRUE(responder.boxes.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Cannot save " + folder + "/Figures.pdf: the folder " + folder + " does not exist."),
              std::string::npos)
        << reports[0];
}

TEST_F(OfficeConversionTest, TheCutNameNeverReplacesAFileThatIsThere) {
    WriteAll(out.file("Quarterl.pdf"), "the user's own");
    excel.exportErrors.push_back(word::WordErrFromErrno(word::WordStep::Save, ENAMETOOLONG, "x"));
    EXPECT_EQ(ConvertWorkbook(TempFile("a.xlsx"), out.file("Quarterly figures 2023")), "");
    EXPECT_EQ(excel.excelExports.size(), 1u);
    EXPECT_EQ(ReadAll(out.file("Quarterl.pdf")), "the user's own");
}

TEST_F(OfficeConversionTest, ExcelsInvalidCallGivesNothingQuietlyWhilePowerPointsIsReported) {
    excel.exportErrors.push_back(Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument"));
    EXPECT_EQ(ConvertWorkbook(TempFile("a.xlsx"), out.file("a")), "");
    EXPECT_TRUE(reports.empty());

    powerPoint.exportErrors.push_back(Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument"));
    EXPECT_EQ(ConvertPresentation(TempFile("b.pptx"), out.file("b")), "");
    expectReport(kPowerPointLabel, errnum::InvalidProcedureCall);
}

TEST_F(OfficeConversionTest, AnyOtherExportErrorIsReportedAndTheWorkbookStillClosed) {
    excel.exportErrors.push_back(Err(errnum::PermissionDenied, "Permission denied"));
    const std::string source = TempFile("a.xlsx");
    EXPECT_EQ(ConvertWorkbook(source, out.file("a")), "");
    expectReport(kExcelLabel, errnum::PermissionDenied);
    EXPECT_TRUE(Logged(excel, "1:Close nosave"));
    EXPECT_FALSE(Exists(source));
}

// --- PowerPoint -----------------------------------------------------------------------------------

TEST_F(OfficeConversionTest, APresentationIsExportedAsSlidesWithoutAWindowAndPowerPointQuit) {
    const std::string source = TempFile("Deck.pptx");
    const std::string destination = out.file("Deck");
    EXPECT_EQ(ConvertPresentation(source, destination, true), destination + ".pdf");

    const std::vector<std::string> expected{
        "1:Version",
        "1:Presentations.Open " + source + " WithWindow 0",
        "1:ExportAsFixedFormat " + destination + ".pdf",
        "1:Close",
        "1:Quit",
    };
    EXPECT_EQ(powerPoint.log, expected);
    ASSERT_EQ(powerPoint.powerPointExports.size(), 1u);
    const powerpoint::FixedFormatExport& options = powerPoint.powerPointExports[0];
    EXPECT_EQ(options.FixedFormatType, powerpoint::ppFixedFormatTypePDF);
    EXPECT_EQ(options.Intent, powerpoint::ppFixedFormatIntentScreen);
    EXPECT_TRUE(options.FrameSlides);
    EXPECT_EQ(options.HandoutOrder, powerpoint::ppPrintHandoutHorizontalFirst);
    EXPECT_EQ(options.OutputType, powerpoint::ppPrintOutputSlides);
    EXPECT_FALSE(options.PrintHiddenSlides);
    EXPECT_EQ(options.RangeType, powerpoint::ppPrintAll);
    EXPECT_EQ(options.SlideShowName, "");
    EXPECT_FALSE(options.IncludeDocProperties || options.KeepIRMSettings || options.DocStructureTags ||
                 options.BitmapMissingFonts || options.UseISO19005_1);
    EXPECT_FALSE(run.objPowerPointApp);
    EXPECT_FALSE(Exists(source));
}

TEST_F(OfficeConversionTest, TwoPresentationsStartPowerPointTwice) {
    ConvertPresentation(TempFile("a.pptx"), out.file("a"), true);
    ConvertPresentation(TempFile("b.pptx"), out.file("b"), true);
    EXPECT_EQ(powerPoint.created, 2);
    EXPECT_TRUE(Logged(powerPoint, "1:Quit"));
    EXPECT_TRUE(Logged(powerPoint, "2:Quit"));
    subQuitPowerPoint(run);  // nothing left to quit
    EXPECT_EQ(powerPoint.log.size(), 10u);
}

TEST_F(OfficeConversionTest, TheShutdownQuitsPowerPointThenExcel) {
    ConvertWorkbook(TempFile("a.xlsx"), out.file("a"));
    ConvertPresentation(TempFile("b.pptx"), out.file("b"), false);
    excel.dead.insert(1);  // an instance that no longer answers is still released
    subQuitPowerPoint(run);
    subQuitExcel(run);
    EXPECT_TRUE(Logged(powerPoint, "1:Quit"));
    EXPECT_FALSE(run.objPowerPointApp);
    EXPECT_FALSE(run.objExcelApp);
}

}  // namespace
}  // namespace pw::test
