#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/files/FileUrl.h"
#include "platform/office/PictureScope.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

// A saved mail page with its picture folder, and a private file of the user's beside it.
class PictureScopeTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(mail() / "12345_files");
        std::ofstream(mail() / "12345.htm") << "<html></html>";
        std::ofstream(mail() / "12345_files" / "image001.png") << "png";
        std::ofstream(mail() / "12345_files" / "logo one.png") << "png";
        std::ofstream(dir_.path() / "secret.png") << "private";
        fs::create_symlink(dir_.path() / "secret.png", mail() / "12345_files" / "link.png");
    }

    fs::path mail() const { return dir_.path() / "mail"; }
    std::string Url(const fs::path& file) const { return files::FileUrl(file); }
    std::optional<std::string> Admit(const std::string& address) const {
        return PictureScope(mail() / "12345.htm").Admit(address, mail());
    }

    test::ScopedTempDir dir_;
};

TEST_F(PictureScopeTest, ThePagesOwnPicturesAreAdmittedAsTheirFiles) {
    const std::string own = Url(mail() / "12345_files" / "image001.png");
    for (const std::string& address :
         {std::string("12345_files/image001.png"), std::string("./12345_files/../12345_files/image001.png"),
          std::string("  12345_files/image001.png\n"), std::string("12345_files/image001.png?v=2#top"),
          std::string("12345_files/image%30%301.png"), "file://" + mail().string() + "/12345_files/image001.png",
          "file://localhost" + mail().string() + "/12345_files/image001.png"})
        EXPECT_EQ(Admit(address), own) << address;
    EXPECT_EQ(Admit("12345_files/logo%20one.png"), Url(mail() / "12345_files" / "logo one.png"));
}

TEST_F(PictureScopeTest, DataAddressesAreAdmittedAsTheyAre) {
    EXPECT_EQ(Admit(" data:image/png;base64,iVBORw0KGgo= "), "data:image/png;base64,iVBORw0KGgo=");
    EXPECT_EQ(Admit("DATA:image/gif,x"), "DATA:image/gif,x");
}

TEST_F(PictureScopeTest, EverythingElseIsRefused) {
    for (const std::string& address :
         {std::string("../secret.png"), std::string("12345_files/../../secret.png"),
          std::string("12345_files%2F..%2F..%2Fsecret.png"),
          "file://" + (dir_.path() / "secret.png").string(), (dir_.path() / "secret.png").string(),
          std::string("12345_files/link.png"), std::string("12345_files"), std::string("12345_files/"),
          std::string("http://tracker.example/pixel.png"), std::string("//tracker.example/pixel.png"),
          "file://fileserver" + mail().string() + "/12345_files/image001.png", std::string("cid:image001.png@01D9"),
          std::string("C:\\Users\\secret.png"), std::string("12345_files/image001.png%00.txt"), std::string("")})
        EXPECT_EQ(Admit(address), std::nullopt) << address;
}

TEST_F(PictureScopeTest, AnotherPagesPicturesAreRefused) {
    const PictureScope scope(mail() / "other.htm");
    EXPECT_EQ(scope.Admit("12345_files/image001.png", mail()), std::nullopt);
    EXPECT_EQ(scope.Admit("other_files/../12345_files/image001.png", mail()), std::nullopt);
}

}  // namespace
}  // namespace pw::office
