#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "processing/FileTypes.h"

namespace pw {
namespace {

enum class Kind { Word, Pdf, Excel, PowerPoint, Image };

struct TypeCase {
    Kind kind;
    std::vector<std::string> extensions;
};

const std::vector<TypeCase> kTypes{
    {Kind::Word, {"docx", "docm", "xml", "doc", "htm", "html", "mht", "mhtml", "dotx", "dotm", "dot", "rtf", "txt",
                  "odt", "wpd", "wps"}},
    {Kind::Pdf, {"pdf"}},
    {Kind::Excel, {"xl", "xlsx", "xlsm", "xlsb", "xlam", "xltx", "xltm", "xls", "xlt", "xla", "xlm", "xlw", "odc",
                   "uxdc", "ods", "csv", "prn"}},
    {Kind::PowerPoint, {"pptx", "ppt", "pptm", "ppsx", "pps", "ppsm", "potx", "pot", "potm", "odp"}},
    {Kind::Image, {"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "psd", "pcx"}},
};

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(FileTypesTest, EveryListedExtensionInEitherCaseFallsInItsClassAndNoOther) {
    std::size_t supported = 0;
    for (const TypeCase& type : kTypes) {
        for (const std::string& extension : type.extensions) {
            ++supported;
            for (const std::string& name : {"Report." + extension, "Report." + Upper(extension),
                                            "/tmp/a.b/Two Dots.final." + extension}) {
                SCOPED_TRACE(name);
                EXPECT_TRUE(IsSupportedFileType(name));
                EXPECT_EQ(IsExcelFileType(name), type.kind == Kind::Excel);
                EXPECT_EQ(IsPowerPointFileType(name), type.kind == Kind::PowerPoint);
                EXPECT_EQ(IsImageFileType(name), type.kind == Kind::Image);
                EXPECT_EQ(IsHtmlFileType(name), extension == "htm" || extension == "html");
            }
        }
    }
    EXPECT_EQ(supported, 53u);
}

TEST(FileTypesTest, OtherExtensionsAreNotSupported) {
    for (const std::string name : {"archive.zip", "setup.exe", "Report.docx.zip", "Report.", "notes.text", "pic.jpe",
                                   "Report.PDF.bak", "mail.eml", "deck.key"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsSupportedFileType(name));
        EXPECT_FALSE(IsExcelFileType(name));
        EXPECT_FALSE(IsPowerPointFileType(name));
        EXPECT_FALSE(IsImageFileType(name));
        EXPECT_FALSE(IsHtmlFileType(name));
    }
}

TEST(FileTypesTest, TheExtensionIsTheTextAfterTheLastPointOrTheWholeName) {
    EXPECT_EQ(LowerBareExtension("Notes.TXT"), "txt");
    EXPECT_EQ(LowerBareExtension("a.B.Pdf"), "pdf");
    // A name without a point is its own extension.
    EXPECT_EQ(LowerBareExtension("README"), "readme");
    EXPECT_TRUE(IsSupportedFileType("PDF"));
    EXPECT_EQ(LowerBareExtension("Über.DOCX"), "docx");
}

}  // namespace
}  // namespace pw
