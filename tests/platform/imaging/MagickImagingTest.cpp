#include "platform/imaging/MagickImaging.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include "platform/com/Activation.h"
#include "platform/imaging/ImagingErrors.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::imaging {
namespace {

using test::RaisedBy;
using test::ReadAll;
using test::ScopedTempDir;
using test::WriteAll;

// A picture with a transparent left half and an opaque red right half.
void WriteHalfTransparentPng(const std::string& file, size_t width, size_t height) {
    Magick::Image image(Magick::Geometry(width, height), Magick::Color("transparent"));
    image.fillColor("red");
    image.draw(Magick::DrawableRectangle(static_cast<double>(width) / 2, 0, static_cast<double>(width), static_cast<double>(height)));
    image.write("PNG:" + file);
}

class MagickImagingTest : public ::testing::Test {
protected:
    ScopedTempDir dir;
    std::shared_ptr<ImageBox> box = MakeMagickImageBox();
    std::shared_ptr<PictureLoader> loader = MakeMagickPictureLoader();
};

TEST_F(MagickImagingTest, APngIsResavedAsAJpegWithItsTransparentPartsWhite) {
    const std::string png = dir.file("scan.png"), jpg = dir.file("scan.jpg");
    WriteHalfTransparentPng(png, 40, 20);
    box->LoadFromFile(png);
    box->SaveToFile(jpg);

    EXPECT_EQ(ReadAll(jpg).substr(0, 3), "\xFF\xD8\xFF");
    Magick::Image saved("JPEG:" + jpg);
    EXPECT_EQ(saved.columns(), 40u);
    const Magick::ColorRGB left = saved.pixelColor(5, 10), right = saved.pixelColor(35, 10);
    EXPECT_GT(left.red() + left.green() + left.blue(), 2.8);  // white, not black
    EXPECT_GT(right.red(), 0.9);
    EXPECT_LT(right.green(), 0.1);
}

TEST_F(MagickImagingTest, PicturesGiveTheirSizeInHimetricAtNinetySixPixelsPerInch) {
    const std::string png = dir.file("a.png");
    WriteHalfTransparentPng(png, 300, 200);
    box->LoadFromFile(png);
    EXPECT_DOUBLE_EQ(box->Picture()->Width(), 7937.5);
    EXPECT_DOUBLE_EQ(box->Picture()->Height(), 200 * 2540.0 / 96);

    const std::string gif = dir.file("b.gif");
    Magick::Image(Magick::Geometry(96, 48), Magick::Color("blue")).write("GIF:" + gif);
    const auto picture = loader->LoadPicture(gif);
    EXPECT_DOUBLE_EQ(picture->Width(), 2540);
    EXPECT_DOUBLE_EQ(picture->Height(), 1270);
}

TEST_F(MagickImagingTest, EachFileIsReadOnlyAsTheTypeItsExtensionNames) {
    // Drawing instructions under a picture's name are no picture: nothing of them is carried out.
    const std::string mvg = dir.file("drawing.png");
    WriteAll(mvg, "push graphic-context\nviewbox 0 0 10 10\nimage over 0,0 0,0 'text:/etc/passwd'\npop graphic-context\n");
    EXPECT_EQ(RaisedBy([&] { box->LoadFromFile(mvg); }).number(), kInvalidPicture);
    // Another picture type under the name is not read either, though the library knows it.
    const std::string gifAsPng = dir.file("photo.png");
    Magick::Image(Magick::Geometry(10, 10), Magick::Color("blue")).write("GIF:" + gifAsPng);
    EXPECT_EQ(RaisedBy([&] { box->LoadFromFile(gifAsPng); }).number(), kInvalidPicture);

    const std::string gifAsBmp = dir.file("photo.bmp");
    Magick::Image(Magick::Geometry(10, 10), Magick::Color("blue")).write("GIF:" + gifAsBmp);
    EXPECT_EQ(RaisedBy([&] { loader->LoadPicture(gifAsBmp); }).number(), kInvalidPicture);

    const std::string svg = dir.file("logo.svg");
    WriteAll(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    EXPECT_EQ(RaisedBy([&] { box->LoadFromFile(svg); }).number(), kInvalidPicture);
    // The picture loader reads the bitmap types only.
    const std::string png = dir.file("a.png");
    WriteHalfTransparentPng(png, 10, 10);
    EXPECT_EQ(RaisedBy([&] { loader->LoadPicture(png); }).number(), kInvalidPicture);
}

TEST_F(MagickImagingTest, NamesAreFileNamesAndNothingElse) {
    for (const std::string name : {"shot[1].png", "PNG:x.png", "100%d.png", "@list.png"}) {
        const std::string file = dir.file(name);
        WriteHalfTransparentPng(dir.file("plain.png"), 12, 8);
        std::filesystem::rename(dir.file("plain.png"), file);
        box->LoadFromFile(file);
        EXPECT_DOUBLE_EQ(box->Picture()->Width(), 12 * 2540.0 / 96) << name;
        const std::string jpg = dir.file(name + ".jpg");
        box->SaveToFile(jpg);
        EXPECT_TRUE(std::filesystem::exists(jpg)) << name;
    }
}

TEST_F(MagickImagingTest, FailuresRaiseThePlatformsErrors) {
    EXPECT_EQ(RaisedBy([&] { box->LoadFromFile(dir.file("gone.tif")); }).number(), errnum::FileNotFound);
    EXPECT_EQ(RaisedBy([&] { loader->LoadPicture(dir.file("gone.jpg")); }).number(), errnum::FileNotFound);
    const std::string damaged = dir.file("damaged.tif");
    WriteAll(damaged, "II*\0 not really");
    EXPECT_EQ(RaisedBy([&] { box->LoadFromFile(damaged); }).number(), kInvalidPicture);
    // A failed load leaves nothing loaded.
    EXPECT_EQ(RaisedBy([&] { box->Picture(); }).number(), errnum::ObjectNotSet);
    EXPECT_EQ(RaisedBy([&] { box->SaveToFile(dir.file("x.jpg")); }).number(), errnum::ObjectNotSet);

    const std::string png = dir.file("a.png");
    WriteHalfTransparentPng(png, 10, 10);
    box->LoadFromFile(png);
    EXPECT_EQ(RaisedBy([&] { box->SaveToFile(dir.file("no such folder/a.jpg")); }).number(), errnum::FileNotFound);
}

TEST_F(MagickImagingTest, ImagesWithManyFramesGiveTheirFirst) {
    std::vector<Magick::Image> frames{Magick::Image(Magick::Geometry(30, 20), Magick::Color("red")),
                                      Magick::Image(Magick::Geometry(50, 40), Magick::Color("blue"))};
    const std::string tiff = dir.file("pages.tiff");
    Magick::writeImages(frames.begin(), frames.end(), "TIFF:" + tiff);
    box->LoadFromFile(tiff);
    EXPECT_DOUBLE_EQ(box->Picture()->Width(), 30 * 2540.0 / 96);
}

TEST(MagickImagingRegistrationTest, TheControlsProgIdMakesANewImageBoxEach) {
    com::Activation activation;
    RegisterMagickImageBox(activation);
    auto first = std::dynamic_pointer_cast<ImageBox>(activation.CreateObject("csXImage.ImageBox"));
    auto second = std::dynamic_pointer_cast<ImageBox>(activation.CreateObject("CSXIMAGE.IMAGEBOX"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace pw::imaging
