/*
 * Checks two steps of picture sizing. subFitPictureToBox shrinks a picture's pixel size into a
 * picture box while keeping its proportions. GetBestFitSize loads an image through an image box
 * control or the run's picture loader, resaves some types as a JPEG beside the original, and
 * reports the fitted size. The fixture replaces the box control and the loader with scripted
 * versions that share one ImagingScript, whose log records each load and save and whose error
 * fields make a step fail.
 */
#include "processing/BestFitImage.h"

#include <gtest/gtest.h>

#include "platform/imaging/PixelPicture.h"
#include "processing/PictureForm.h"
#include "tests/processing/ScriptedImaging.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConverterBed.h"
#include "tests/support/FixedRandom.h"

namespace pw::test {
namespace {

// --- fitting ---------------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    double width, height;                // the picture, pixels
    float fittedWidth, fittedHeight;     // in the box's inner 600 x 903 pixels
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << "picture=" << c.width << "x" << c.height << " fitted=" << c.fittedWidth << "x" << c.fittedHeight;
}

class FitPictureTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, ThePictureIsScaledDownToTheBoxWithItsProportionsKept) {
    forms::Control box("pBox", forms::ControlKind::PictureBox);
    box.Width = PictureForm::kBoxWidth;
    box.Height = PictureForm::kBoxHeight;
    // Starting from -1 makes a case fail if the function leaves either output unset.
    float width = -1, height = -1;
    subFitPictureToBox(box, imaging::PixelPicture(GetParam().width, GetParam().height), width, height);
    EXPECT_FLOAT_EQ(width, GetParam().fittedWidth);
    EXPECT_FLOAT_EQ(height, GetParam().fittedHeight);
}

// For 1200 x 2000, shrinking to the inner width gives 600 x 1000, which is still too tall, so the
// height is cut to 903 and the width to 600 * 903 / 1000 = 541.8; a picture already inside the
// area, like 3 x 2, keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitPictureTest,
    testing::Values(FitCase{"Fits", 300, 200, 300, 200}, FitCase{"ExactlyTheInnerArea", 600, 903, 600, 903},
                    FitCase{"TwiceAsWideHalfAsHigh", 1200, 451.5, 600, 225.75},
                    FitCase{"TooTall", 400, 1806, 200, 903},
                    FitCase{"TooWideThenStillTooTall", 1200, 2000, 541.8f, 903},
                    FitCase{"TinyIsNeverEnlarged", 3, 2, 3, 2}),
    ::pw::test::CaseName());

// --- measuring ---------------------------------------------------------------------------------------

class BestFitImageTest : public ConverterBed {
protected:
    // Any box created under the csXImage.ImageBox name, and the run's picture loader, read from
    // and log into the same script; the random source yields 0.5, then 0.25.
    BestFitImageTest() {
        activation.Register("csXImage.ImageBox", [this] { return std::make_shared<ScriptedImageBox>(imaging); });
        run.pictureLoader = std::make_shared<ScriptedPictureLoader>(imaging);
        so.random = std::make_unique<FixedRandom>(std::deque<double>{0.5, 0.25});
    }
    // Returns the path of a JPEG the code wrote, or an empty string when the image is used where
    // it is; the fitted size lands in the fixture's width and height.
    std::string Measure(const std::string& path) { return GetBestFitSize(run, path, width, height); }

    ImagingScript imaging;
    float width = 0, height = 0;
};

// 1200 x 300 is twice as wide as the inner area, so it is halved to 600 x 150; the PNG stays, and
// the JPEG takes its name with the extension changed, whatever the case of the old one.
TEST_F(BestFitImageTest, APngIsResavedAsAJpegBesideItAndMeasured) {
    imaging.widthPixels = 1200;
    imaging.heightPixels = 300;
    const std::string png = TempFile("scan.PNG");
    EXPECT_EQ(Measure(png), temp.file("scan.jpg"));
    EXPECT_EQ(imaging.log, (std::vector<std::string>{"Load " + png, "Save " + temp.file("scan.jpg")}));
    EXPECT_FLOAT_EQ(width, 600);
    EXPECT_FLOAT_EQ(height, 150);
    EXPECT_TRUE(Exists(png));
    EXPECT_TRUE(reports.empty());
}

// With scan.jpg taken, the draws 0.5 and 0.25 give the names scan_55555.jpg and scan_33333.jpg in
// turn; the first is taken too, so the second is used and neither existing file changes.
TEST_F(BestFitImageTest, ATakenJpegNameGetsANumberTestedUntilFree) {
    const std::string tiff = TempFile("scan.tif");
    TempFile("scan.jpg", "an attachment of its own");
    TempFile("scan_55555.jpg", "another one");
    EXPECT_EQ(Measure(tiff), temp.file("scan_33333.jpg"));
    EXPECT_EQ(ReadAll(temp.file("scan.jpg")), "an attachment of its own");
    EXPECT_EQ(ReadAll(temp.file("scan_55555.jpg")), "another one");
}

// With one draw only, its name is taken as well, so no JPEG is written, the path is empty and the
// size stays at zero.
TEST_F(BestFitImageTest, WhenNoNumberedNameIsFreeNothingIsOverwrittenAndTheImageIsUsedAsItIs) {
    so.random = std::make_unique<FixedRandom>(std::deque<double>{0.5});
    const std::string psd = TempFile("layers.psd");
    TempFile("layers.jpg", "taken");
    TempFile("layers_55555.jpg", "taken too");
    EXPECT_EQ(Measure(psd), "");
    EXPECT_EQ(ReadAll(temp.file("layers_55555.jpg")), "taken too");
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// A load failure ends the call before any save or measurement, leaving the caller's width and
// height as they were and reporting nothing.
TEST_F(BestFitImageTest, AnImageTheBoxCannotReadIsNeitherResavedNorMeasured) {
    imaging.loadError = Err(imaging::kInvalidPicture, "Invalid picture");
    width = 7;  // the caller's values stay
    EXPECT_EQ(Measure(TempFile("broken.pcx")), "");
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(Exists(temp.file("broken.jpg")));
    EXPECT_TRUE(reports.empty());
}

// The load succeeds but the save fails, so no new path is returned and no size is set.
TEST_F(BestFitImageTest, AJpegThatCannotBeSavedLeavesTheImageUnmeasured) {
    imaging.saveError = Err(errnum::PathFileAccess, "Path/File access error");
    EXPECT_EQ(Measure(TempFile("scan.png")), "");
    EXPECT_EQ(width, 0);
}

// Types outside the resaved set go through the picture loader alone; the script's default size,
// 300 x 200, already fits, so it is kept.
TEST_F(BestFitImageTest, OtherTypesAreMeasuredByThePictureLoaderAsTheyAre) {
    const std::string bmp = TempFile("photo.bmp");
    EXPECT_EQ(Measure(bmp), "");
    EXPECT_EQ(imaging.log, (std::vector<std::string>{"LoadPicture " + bmp}));
    EXPECT_FLOAT_EQ(width, 300);
    EXPECT_FLOAT_EQ(height, 200);
}

TEST_F(BestFitImageTest, APictureTheLoaderCannotReadKeepsTheSize) {
    imaging.loadError = Err(imaging::kInvalidPicture, "Invalid picture");
    EXPECT_EQ(Measure(TempFile("photo.gif")), "");
    EXPECT_EQ(width, 0);
}

// With no control registered under that name, the image is neither resaved nor measured, and the
// missing control is not reported.
TEST_F(BestFitImageTest, WithoutTheImageBoxControlTheImageIsUsedAsItIs) {
    activation.Unregister("csXImage.ImageBox");
    EXPECT_EQ(Measure(TempFile("scan.png")), "");
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(reports.empty());
}

// The form is created and loaded on first use but stays hidden; its box measures 604 x 907, four
// pixels more each way than the 600 x 903 area pictures are fitted into.
TEST_F(BestFitImageTest, TheFormIsLoadedWhenFirstNeededWithItsBox) {
    Measure(TempFile("photo.jpg"));
    ASSERT_TRUE(run.frmPicture);
    EXPECT_TRUE(run.frmPicture->Loaded());
    EXPECT_FALSE(run.frmPicture->Visible());
    EXPECT_EQ(run.frmPicture->Caption, "Load Picture");
    EXPECT_EQ(run.frmPicture->pBox().Width, 604);
    EXPECT_EQ(run.frmPicture->pBox().Height, 907);
}

}  // namespace
}  // namespace pw::test
