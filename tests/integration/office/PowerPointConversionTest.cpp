#include <gtest/gtest.h>

#include <fstream>

#include "platform/office/LibreOfficePowerPoint.h"
#include "platform/office/PowerPoint.h"
#include "platform/office/WordErrors.h"
#include "processing/OfficeConversion.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

// One office serves the presentations of this suite; the run's own PowerPoint is quit after each.
class SharedPowerPoint : public ::testing::Environment {
public:
    static powerpoint::Application& Get() {
        if (!powerPoint_) {
            temp_ = std::make_unique<ScopedTempDir>();
            powerPoint_ = office::MakeLibreOfficePowerPoint(OptionsIn(temp_->path()));
        }
        return *powerPoint_;
    }
    void TearDown() override {
        if (powerPoint_) powerPoint_->Quit();
        powerPoint_.reset();
        temp_.reset();
    }

private:
    static inline std::unique_ptr<ScopedTempDir> temp_;
    static inline std::shared_ptr<powerpoint::Application> powerPoint_;
};

const auto* const sharedPowerPoint = ::testing::AddGlobalTestEnvironment(new SharedPowerPoint);

class PowerPointConversionTest : public ::testing::Test {
protected:
    static powerpoint::Application& powerPoint() { return SharedPowerPoint::Get(); }
    const fs::path& work() const { return work_.path(); }

    ScopedTempDir work_;
};

TEST_F(PowerPointConversionTest, ADeckBecomesOnePagePerVisibleSlide) {
    const fs::path source = work() / "Quarterly Deck.pptx";
    fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "attachments" / "deck.pptx", source);
    const fs::path pdf = work() / "Quarterly Deck.pdf";
    auto presentation = powerPoint().Presentations()->Open(source.string(), powerpoint::msoFalse);
    presentation->ExportAsFixedFormat(PresentationPdfExport(pdf.string()));
    presentation->Close();

    // Four slides, the fourth hidden.
    const auto pages = PdfPageSizes(pdf);
    EXPECT_EQ(pages.size(), 3u);
    for (const PdfPage& page : pages) EXPECT_GT(page.width, page.height);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Slide 3 of the deck"), std::string::npos);
    EXPECT_EQ(text.find("Hidden slide"), std::string::npos);
}

TEST_F(PowerPointConversionTest, OnlyAPdfOfTheSlidesIsWritten) {
    const fs::path source = work() / "deck.pptx";
    fs::copy_file(fs::path(PW_TEST_DATA) / "office" / "attachments" / "deck.pptx", source);
    auto presentation = powerPoint().Presentations()->Open(source.string(), powerpoint::msoFalse);
    auto options = PresentationPdfExport((work() / "deck.xps").string());
    options.FixedFormatType = powerpoint::ppFixedFormatTypeXPS;
    const Err error = RaisedBy([&] { presentation->ExportAsFixedFormat(options); });
    EXPECT_EQ(error.number(), errnum::InvalidProcedureCall);
    EXPECT_EQ(error.source(), "Microsoft PowerPoint");
    presentation->Close();
    EXPECT_EQ(RaisedBy([&] { presentation->Close(); }).number(), word::wderr::Disconnected);
}

TEST_F(PowerPointConversionTest, WhatIsNoPresentationRaises) {
    const Err missing = RaisedBy([&] { powerPoint().Presentations()->Open((work() / "gone.pptx").string()); });
    EXPECT_EQ(missing.number(), word::wderr::FileNotFound);
    EXPECT_EQ(missing.source(), "Microsoft PowerPoint");
    const fs::path damaged = work() / "damaged.pptx";
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 not really a presentation";
    EXPECT_EQ(RaisedBy([&] { powerPoint().Presentations()->Open(damaged.string()); }).number(),
              word::wderr::CommandFailed);
}

}  // namespace
}  // namespace pw::test
