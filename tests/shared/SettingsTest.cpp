#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Unicode.h"
#include "platform/registry/Registry.h"
#include "shared/RegistryStore.h"
#include "shared/Settings.h"
#include "tests/support/CaseName.h"
#include "tests/shared/RegistryBed.h"

namespace pw {
namespace {

using Field = std::int16_t cSettings::*;

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsTest : public testing::Test {
protected:
    void Store(const std::string& name, const std::string& text) { WriteRegistryString(h.so, "RVN", name, text); }

    std::string Stored(const std::string& name) { return ReadRegistryString(h.so, "RVN", name, "(missing)"); }

    test::RegistryBed h;
    cSettings settings{h.so};
};

TEST_F(SettingsTest, NothingStoredGivesTheDefaults) {
    EXPECT_EQ(settings.objMonitoredFolders, nullptr);
    settings.ReadSettings();

    EXPECT_EQ(settings.intPaperSize, 2);
    EXPECT_EQ(settings.intOutputToSubFolder, 1);
    EXPECT_EQ(settings.intExportAttachmentsToPDF, 1);
    EXPECT_EQ(settings.intIgnoreStylesInHTMLAttachment, 1);
    for (const Field zero : {&cSettings::intPaperOrientation, &cSettings::intSaveAttachments,
                             &cSettings::intExcludeInlineImages, &cSettings::intExcludeHiddenAttachments,
                             &cSettings::intOverwriteAttachments, &cSettings::intExcludeAttachmentsOutputForAuto,
                             &cSettings::intAppendPDFOption, &cSettings::intAttachmentsPDF,
                             &cSettings::intExcludeAttachmentPDFs})
        EXPECT_EQ(settings.*zero, 0);
    ASSERT_NE(settings.objMonitoredFolders, nullptr);
    EXPECT_EQ(settings.objMonitoredFolders->dicList.Count(), 0u);
    EXPECT_FALSE(h.reportShown());
    EXPECT_FALSE(std::filesystem::exists(h.hiveFile()));  // reading writes nothing
}

struct StoredTextCase {
    const char* name;
    const char* valueName;
    const char* text;
    Field field;
    std::int16_t expected;
};

void PrintTo(const StoredTextCase& c, std::ostream* os) { *os << c.valueName << "=" << test::Quoted(c.text); }

class StoredTextTest : public SettingsTest, public testing::WithParamInterface<StoredTextCase> {};

TEST_P(StoredTextTest, ATextThatDoesNotConvertLeavesTheFieldAsItWas) {
    Store(GetParam().valueName, GetParam().text);
    settings.ReadSettings();
    EXPECT_EQ(settings.*GetParam().field, GetParam().expected);
    EXPECT_FALSE(h.reportShown());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextTest,
    testing::Values(StoredTextCase{"OrientationLetters", "Orientation", "abc", &cSettings::intPaperOrientation, 0},
                    StoredTextCase{"PaperSizeLetters", "PaperSize", "abc", &cSettings::intPaperSize, 2},
                    StoredTextCase{"PaperSizeEmpty", "PaperSize", "", &cSettings::intPaperSize, 2},
                    StoredTextCase{"PaperSizeZero", "PaperSize", "0", &cSettings::intPaperSize, 0},
                    StoredTextCase{"PaperSizeWithSpaces", "PaperSize", " 7 ", &cSettings::intPaperSize, 7},
                    StoredTextCase{"AttachmentsPdfTooLarge", "intAttachmentsPDF", "70000", &cSettings::intAttachmentsPDF, 0},
                    StoredTextCase{"AttachmentsPdfTwo", "intAttachmentsPDF", "2", &cSettings::intAttachmentsPDF, 2},
                    StoredTextCase{"OutputToSubFolderEmpty", "OutputToSubFolder", "", &cSettings::intOutputToSubFolder, 0},
                    StoredTextCase{"OutputToSubFolderWord", "OutputToSubFolder", "yes", &cSettings::intOutputToSubFolder, 0},
                    StoredTextCase{"ExportAttachmentsZero", "intExportAttachmentsToPDF", "0", &cSettings::intExportAttachmentsToPDF, 0},
                    StoredTextCase{"IgnoreStylesTooSmall", "intIgnoreStylesInHTMLAttachment", "-32769",
                                   &cSettings::intIgnoreStylesInHTMLAttachment, 0},
                    StoredTextCase{"SaveAttachmentsSmallest", "SaveAttachments", "-32768", &cSettings::intSaveAttachments, -32768},
                    StoredTextCase{"ExcludeInlineImagesTrailingLetter", "ExcludeInlineImages", "1x", &cSettings::intExcludeInlineImages, 0}),
                         ::pw::test::CaseName());

TEST_F(SettingsTest, AValueOfAnotherTypeIsSkipped) {
    registry::HKEY key{};
    ASSERT_EQ(h.so.registry->RegCreateKeyW(registry::HKEY_CURRENT_USER, "Software\\Brackwater\\RVN", &key),
              registry::ERROR_SUCCESS);
    const std::uint8_t seven[] = {7, 0, 0, 0};
    h.so.registry->RegSetValueExW(key, "PaperSize", 0, registry::REG_DWORD, seven, 4);
    h.so.registry->RegSetValueExW(key, "Orientation", 0, registry::REG_DWORD, seven, 4);
    h.so.registry->RegCloseKey(key);
    settings.ReadSettings();
    EXPECT_EQ(settings.intPaperSize, 2);
    EXPECT_EQ(settings.intPaperOrientation, 0);
    EXPECT_FALSE(h.reportShown());
}

TEST_F(SettingsTest, WrittenSettingsReadBackIntoANewObject) {
    settings.ReadSettings();
    std::int16_t next = 0;
    const Field fields[] = {&cSettings::intPaperSize,
                            &cSettings::intPaperOrientation,
                            &cSettings::intSaveAttachments,
                            &cSettings::intExcludeInlineImages,
                            &cSettings::intExcludeHiddenAttachments,
                            &cSettings::intOverwriteAttachments,
                            &cSettings::intExcludeAttachmentsOutputForAuto,
                            &cSettings::intAppendPDFOption,
                            &cSettings::intOutputToSubFolder,
                            &cSettings::intExportAttachmentsToPDF,
                            &cSettings::intAttachmentsPDF,
                            &cSettings::intExcludeAttachmentPDFs,
                            &cSettings::intIgnoreStylesInHTMLAttachment};
    for (const Field field : fields) settings.*field = next++;  // paper size 0 ("10 x 14") included
    settings.objMonitoredFolders->dicList.Add(
        "\\\\Personal Folders\\Orders",
        std::make_shared<cMonitoredFolder>(
            cMonitoredFolder{false, "\\\\Personal Folders\\Orders", 0, "C:\\Export", 4, 1, "Orders.pdf", 0}));
    settings.objMonitoredFolders->dicList.Add(
        "Jane Doe", std::make_shared<cMonitoredFolder>(cMonitoredFolder{true, "Jane Doe", 3, "D:\\Jane", 1, 0, "", 1}));
    settings.WriteSettings();

    cSettings again(h.so);
    again.ReadSettings();
    for (const Field field : fields) EXPECT_EQ(again.*field, settings.*field);
    EXPECT_EQ(again.objMonitoredFolders->ToString(), settings.objMonitoredFolders->ToString());
    EXPECT_EQ(Stored("PaperSize"), "0");
    EXPECT_EQ(Stored("intIgnoreStylesInHTMLAttachment"), "12");
    EXPECT_EQ(Stored("MonitoredFolders"),
              "\\\\Personal Folders\\Orders\t0\tC:\\Export\t0\t4\t1\tOrders.pdf\t0\r\n"
              "Jane Doe\t-1\tD:\\Jane\t3\t1\t0\t\t1");
    EXPECT_FALSE(h.reportShown());
}

TEST_F(SettingsTest, AnEmptyListIsStoredEmptyAndReadsBackEmpty) {
    settings.ReadSettings();
    settings.WriteSettings();
    EXPECT_EQ(Stored("MonitoredFolders"), "");
    cSettings again(h.so);
    again.ReadSettings();
    EXPECT_EQ(again.objMonitoredFolders->dicList.Count(), 0u);
    EXPECT_FALSE(h.reportShown());
}

TEST_F(SettingsTest, WithoutAListWritingLeavesTheStoredListAlone) {
    Store("MonitoredFolders", "\\\\S\\A\t0\tC:\\A\t0\t0\t0\t\t0");
    settings.WriteSettings();  // never read: no list
    EXPECT_EQ(Stored("MonitoredFolders"), "\\\\S\\A\t0\tC:\\A\t0\t0\t0\t\t0");
    EXPECT_EQ(Stored("PaperSize"), "0");
}

// A stored list with a bad record: the good records load, the bad one is reported, and the stored
// text stays as it was until the user changes the list.
TEST_F(SettingsTest, AListThatDidNotLoadInFullIsKeptUntilEdited) {
    const std::string stored =
        "\\\\S\\A\t0\tC:\\A\t0\t0\t0\t\t0\r\n"
        "\\\\S\\B\t0\tC:\\B\tPDF\t0\t0\t\t0\r\n"
        "\\\\S\\C\t0\tC:\\C\t1\t2\t1\tC.pdf\t1";
    Store("MonitoredFolders", stored);
    settings.ReadSettings();
    EXPECT_EQ(settings.objMonitoredFolders->dicList.Keys(), (std::vector<std::string>{"\\\\S\\A", "\\\\S\\C"}));
    EXPECT_TRUE(h.reportShown());
    EXPECT_NE(h.report.find("Exception Number: 13\r\n"), std::string::npos) << h.report;

    settings.intPaperOrientation = 1;
    settings.WriteSettings();
    EXPECT_EQ(Stored("MonitoredFolders"), stored);
    EXPECT_EQ(Stored("Orientation"), "1");

    // A copy with the same records is no edit either.
    auto copy = std::make_shared<cMonitoredFolders>(h.so);
    copy->FromString(settings.objMonitoredFolders->ToString());
    settings.objMonitoredFolders = copy;
    settings.WriteSettings();
    EXPECT_EQ(Stored("MonitoredFolders"), stored);

    settings.objMonitoredFolders->dicList.Remove("\\\\S\\C");
    settings.WriteSettings();
    EXPECT_EQ(Stored("MonitoredFolders"), "\\\\S\\A\t0\tC:\\A\t0\t0\t0\t\t0");
}

TEST_F(SettingsTest, AListStoredAsAnotherTypeIsKeptUntilEdited) {
    registry::HKEY key{};
    ASSERT_EQ(h.so.registry->RegCreateKeyW(registry::HKEY_CURRENT_USER, "Software\\Brackwater\\RVN", &key),
              registry::ERROR_SUCCESS);
    const std::uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(h.so.registry->RegSetValueExW(key, "MonitoredFolders", 0, registry::REG_BINARY, bytes, 3),
              registry::ERROR_SUCCESS);
    h.so.registry->RegCloseKey(key);
    const std::string before = ReadWhole(h.hiveFile());

    settings.ReadSettings();
    EXPECT_EQ(settings.objMonitoredFolders->dicList.Count(), 0u);
    settings.WriteSettings();
    EXPECT_NE(ReadWhole(h.hiveFile()).find("\"MonitoredFolders\"=hex:01,02,03\n"), std::string::npos);

    settings.objMonitoredFolders->dicList.Add(
        "Jane Doe", std::make_shared<cMonitoredFolder>(cMonitoredFolder{true, "Jane Doe", 0, "D:\\", 0, 0, "", 0}));
    settings.WriteSettings();
    EXPECT_EQ(Stored("MonitoredFolders"), "Jane Doe\t-1\tD:\\\t0\t0\t0\t\t0");
    EXPECT_NE(before, ReadWhole(h.hiveFile()));
}

TEST_F(SettingsTest, ADamagedHiveNeitherRaisesNorIsWritten) {
    Store("PaperSize", "7");
    const std::string damaged = ReadWhole(h.hiveFile()) + "[unclosed\n";
    std::ofstream(h.hiveFile(), std::ios::binary | std::ios::trunc) << damaged;

    EXPECT_NO_THROW(settings.ReadSettings());
    EXPECT_EQ(settings.intPaperSize, 2);
    settings.intPaperSize = 9;
    settings.objMonitoredFolders->dicList.Add(
        "Jane Doe", std::make_shared<cMonitoredFolder>(cMonitoredFolder{true, "Jane Doe", 0, "D:\\", 0, 0, "", 0}));
    EXPECT_NO_THROW(settings.WriteSettings());
    EXPECT_EQ(ReadWhole(h.hiveFile()), damaged);
}

}  // namespace
}  // namespace pw
