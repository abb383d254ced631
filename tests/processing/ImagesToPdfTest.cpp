#include "processing/ImagesToPdf.h"

#include <gtest/gtest.h>

#include "platform/files/DataUrl.h"
#include "platform/office/Word.h"
#include "platform/office/WordErrors.h"
#include "processing/MainDocumentProcess.h"
#include "processing/PictureForm.h"
#include "tests/support/ConverterBed.h"
#include "tests/processing/ScriptedImaging.h"

namespace pw::test {
namespace {

// A Word that keeps the text of each page it opens and saves every document as a small file.
struct PageWord {
    std::vector<std::string> pages;
    std::vector<std::string> opened;
    std::vector<std::string> saved;

    class Doc final : public word::Document {
    public:
        explicit Doc(PageWord& word) : word_(word) {}
        std::shared_ptr<word::PageSetup> PageSetup() override { return std::make_shared<Setup>(); }
        std::shared_ptr<word::Fields> Fields() override { return std::make_shared<None<word::Fields, word::Field>>(); }
        std::shared_ptr<word::Shapes> Shapes() override { return std::make_shared<None<word::Shapes, word::Shape>>(); }
        void UndoClear() override {}
        void SaveAs(const std::string& FileName, int) override {
            word_.saved.push_back(FileName);
            WriteAll(FileName, "%PDF");
        }
        void Close(int) override {}

    private:
        struct Setup final : word::PageSetup {
            void SetPaperSize(int) override {}
            void SetOrientation(int) override {}
        };
        template <class C, class I>
        struct None final : C {
            int Count() const override { return 0; }
            std::shared_ptr<I> Item(int) const override { throw word::NoSuchMember(1); }
        };
        PageWord& word_;
    };
    class Docs final : public word::Documents {
    public:
        explicit Docs(PageWord& word) : word_(word) {}
        std::shared_ptr<word::Document> Open(const std::string& FileName) override {
            word_.opened.push_back(FileName);
            word_.pages.push_back(ReadAll(FileName));
            return std::make_shared<Doc>(word_);
        }

    private:
        PageWord& word_;
    };
    class App final : public word::Application {
    public:
        explicit App(PageWord& word) : word_(word) {}
        void SetVisible(bool) override {}
        std::string Version() override { return "14.0"; }
        std::shared_ptr<word::Documents> Documents() override { return std::make_shared<Docs>(word_); }
        void Quit(int) override {}

    private:
        PageWord& word_;
    };
};

class ImagesToPdfTest : public ConverterBed {
protected:
    ImagesToPdfTest() {
        UseWord([this] { return std::make_shared<PageWord::App>(pageWord); });
        activation.Register("csXImage.ImageBox", [this] { return std::make_shared<ScriptedImageBox>(imaging); });
        run.pictureLoader = std::make_shared<ScriptedPictureLoader>(imaging);
    }

    PageWord pageWord;
    ImagingScript imaging;
};

TEST_F(ImagesToPdfTest, APngBecomesAPageShowingItsJpegWhichWordConverts) {
    imaging.widthPixels = 1208;
    imaging.heightPixels = 400;
    const std::string png = TempFile("Scan & Copy.png");
    const std::string destination = out.file("Scan & Copy");

    EXPECT_EQ(fncConvertImageToPDF(run, "Scan & Copy.png", png, destination, word::wdFormatPDF), destination + ".pdf");

    ASSERT_EQ(pageWord.pages.size(), 1u);
    const std::string& page = pageWord.pages[0];
    EXPECT_NE(page.find("<p>Scan &amp; Copy.png</p>"), std::string::npos) << page;
    // The page carries the JPEG inside: the office shows a page no picture from outside its own folder.
    EXPECT_NE(page.find("src=\"" + files::DataUrl("JPEG of the image") + "\" width=\"600\" height=\"198.6755\""),
              std::string::npos)
        << page;
    EXPECT_EQ(pageWord.saved, (std::vector<std::string>{destination + ".pdf"}));
    // The page was a file of the run's temporary folder and is gone; the image and its JPEG stay.
    EXPECT_EQ(pageWord.opened[0].rfind(temp.path().string(), 0), 0u);
    EXPECT_FALSE(Exists(pageWord.opened[0]));
    EXPECT_TRUE(Exists(png));
    EXPECT_TRUE(Exists(temp.file("Scan & Copy.jpg")));
}

TEST_F(ImagesToPdfTest, AnImageThatCannotBeMeasuredIsShownAsItIsWithoutASize) {
    imaging.loadError = Err(imaging::kInvalidPicture, "Invalid picture");
    const std::string gif = TempFile("anim.gif", "GIF89a animation");
    EXPECT_EQ(fncConvertImageToPDF(run, "anim.gif", gif, out.file("anim"), word::wdFormatPDF), out.file("anim") + ".pdf");
    ASSERT_EQ(pageWord.pages.size(), 1u);
    EXPECT_NE(pageWord.pages[0].find("<img border=\"0\" src=\"data:image/gif;base64,R0lGODlhIGFuaW1hdGlvbg==\">"),
              std::string::npos)
        << pageWord.pages[0];
}

TEST_F(ImagesToPdfTest, WithoutWordNothingIsWrittenThePageIsGoneAndTheFailureIsReported) {
    for (const auto& progId : ScriptedWord::ProgIds()) activation.Unregister(progId);
    EXPECT_EQ(fncConvertImageToPDF(run, "a.bmp", TempFile("a.bmp"), out.file("a"), word::wdFormatPDF), "");
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename(), "a.bmp") << "left behind: " << entry.path();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Exception Number: 429\r\n"), std::string::npos) << reports[0];
}

TEST_F(ImagesToPdfTest, MainLoadsThePictureFormAndTerminateUnloadsIt) {
    bool ended = false;
    run.endProcess = [&] { ended = true; };
    Main(run, "");  // an empty command line ends at once, with only the form loaded
    EXPECT_TRUE(ended);
    ASSERT_TRUE(run.frmPicture);
    EXPECT_TRUE(run.frmPicture->Loaded());

    Terminate(run);
    EXPECT_FALSE(run.frmPicture);
    EXPECT_TRUE(forms.loadedForms().empty());
}

}  // namespace
}  // namespace pw::test
