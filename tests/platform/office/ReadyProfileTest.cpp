#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <string>

#include "platform/office/ReadyProfile.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedTmpfs.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An office installation as Debian lays it out: the program folder with its .rc files beside share/.
class Installation {
public:
    Installation() {
        Write(program() / "bootstraprc",
              "[Bootstrap]\r\nInstallMode=<installmode>\r\nProductKey=LibreOffice 7.4\r\n"
              "UserInstallation=$SYSUSERCONFIG/libreoffice/4\r\n");
        Write(program() / "versionrc", "[Version]\nAllLanguages=en-US\nbuildid=40(Build:2)\nbuildidx=no\n");
        fs::create_directories(root_.path() / "share" / "extensions");
        fs::create_directories(root_.path() / "share" / "uno_packages" / "cache" / "uno_packages");
    }
    fs::path program() const { return root_.path() / "program"; }
    fs::path share() const { return root_.path() / "share"; }

private:
    test::ScopedTempDir root_;
};

TEST(ReadyProfileTest, TheReleaseIsReadFromTheInstalledOffice) {
    Installation office;
    const OfficeRelease release = ReadOfficeRelease(office.program());
    EXPECT_EQ(release.version, "7.4");
    EXPECT_EQ(release.buildId, "40(Build:2)");
    EXPECT_FALSE(release.extensionsToRegister);
}

TEST(ReadyProfileTest, ExtensionsBundledOrSharedAreToRegister) {
    for (const char* folder : {"extensions/dict-en", "uno_packages/cache/uno_packages/lu1.tmp_"}) {
        Installation office;
        fs::create_directories(office.share() / folder);
        EXPECT_TRUE(ReadOfficeRelease(office.program()).extensionsToRegister) << folder;
    }
}

TEST(ReadyProfileTest, WhatCannotBeReadStaysUnknown) {
    const OfficeRelease none = ReadOfficeRelease("/nonexistent/program");
    EXPECT_EQ(none.version, "");
    EXPECT_EQ(none.buildId, "");
    EXPECT_EQ(ReadOfficeRelease("").version, "");  // a program found on PATH
}

struct ProductKeyCase {
    std::string name;
    std::string productKey;
    std::string version;
};

void PrintTo(const ProductKeyCase& c, std::ostream* os) {
    *os << "productKey=" << test::Quoted(c.productKey) << " version=" << test::Quoted(c.version);
}

class ProductKeyTest : public testing::TestWithParam<ProductKeyCase> {};

TEST_P(ProductKeyTest, OnlyAVersionMadeOfNumbersIsTaken) {
    Installation office;
    Write(office.program() / "bootstraprc", "[Bootstrap]\nProductKey=" + GetParam().productKey + "\n");
    EXPECT_EQ(ReadOfficeRelease(office.program()).version, GetParam().version);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProductKeyTest,
                         testing::Values(ProductKeyCase{"MajorMinor", "LibreOffice 24.2", "24.2"},
                                         ProductKeyCase{"NameOfTwoWords", "LibreOffice Dev 7.6", "7.6"},
                                         ProductKeyCase{"NoVersion", "LibreOffice", ""},
                                         ProductKeyCase{"Empty", "", ""},
                                         ProductKeyCase{"Markup", "LibreOffice 7.4</value>", ""},
                                         ProductKeyCase{"TrailingDot", "LibreOffice 7.", ""}),
                         ::pw::test::CaseName());

TEST(ReadyProfileTest, TheProfileRecordsTheVersionWhereTheOfficeReadsIt) {
    test::ScopedTempDir profile;
    SeedProfile(profile.path(), {"7.4", "40(Build:2)", false});

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((profile.path() / "user" / "registrymodifications.xcu").c_str()));
    const pugi::xml_node items = document.child("oor:items");
    EXPECT_STREQ(items.attribute("xmlns:oor").value(), "http://openoffice.org/2001/registry");
    const pugi::xml_node item = items.find_child_by_attribute("item", "oor:path", "/org.openoffice.Setup/Product");
    const pugi::xml_node prop = item.find_child_by_attribute("prop", "oor:name", "ooSetupLastVersion");
    EXPECT_STREQ(prop.attribute("oor:op").value(), "fuse");
    EXPECT_STREQ(prop.child_value("value"), "7.4");
    EXPECT_EQ(Read(profile.path() / "user" / "extensions" / "buildid"), "40(Build:2)");
}

TEST(ReadyProfileTest, WithExtensionsToRegisterTheOfficeRegistersThemAsOnAFirstStart) {
    test::ScopedTempDir profile;
    SeedProfile(profile.path(), {"7.4", "40(Build:2)", true});
    EXPECT_TRUE(fs::exists(profile.path() / "user" / "registrymodifications.xcu"));
    EXPECT_FALSE(fs::exists(profile.path() / "user" / "extensions" / "buildid"));
}

TEST(ReadyProfileTest, AnUnknownReleaseLeavesTheProfileEmpty) {
    test::ScopedTempDir profile;
    SeedProfile(profile.path(), {});
    EXPECT_TRUE(fs::is_empty(profile.path() / "user"));
}

TEST(ReadyProfileTest, AProfileThatCannotBeWrittenRaises) {
    test::ScopedTempDir folder;
    Write(folder.path() / "file", "");
    EXPECT_THROW(SeedProfile(folder.path() / "file", {"7.4", "40(Build:2)", false}), fs::filesystem_error);
}

// A temporary folder without room: the failure is the system's own, with the file, so that the user
// learns which folder is full; no part of the file is left.
TEST(ReadyProfileTest, AFullDiskIsToldWithItsReasonAndTheFile) {
    const test::ScopedTmpfs disk(64 * 1024);
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    const fs::path profile = disk.path() / "profile";
    disk.FillUp();
    try {
        SeedProfile(profile, {"7.4", "40(Build:2)", false});
        ADD_FAILURE() << "no failure";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_space_on_device);
        EXPECT_EQ(e.path1(), profile / "user" / "registrymodifications.xcu");
    }
    EXPECT_TRUE(fs::is_empty(profile / "user"));
}

}  // namespace
}  // namespace pw::office
