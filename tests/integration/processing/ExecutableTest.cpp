// The processing executable as the add-in starts it: a real process converting through a real office.
#include <fcntl.h>
#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Word.h"
#include "shared/Settings.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/PrivateTemp.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/integration/support/ProfileSettings.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using test::ToolResult;

std::string Head(const fs::path& file, std::size_t bytes) { return test::ReadText(file).substr(0, bytes); }

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// A fresh TMPDIR, profile and home for each run, with the sample mail in the run's private temporary
// folder under TMPDIR, where the add-in leaves it.
class ExecutableTest : public testing::Test {
protected:
    void SetUp() override {
        for (const fs::path& folder : {tmp, profile, home, out, own}) fs::create_directories(folder);
        privateTmp = test::PrivateTempIn(tmp);
        source = CopySample(privateTmp);
    }

    void TearDown() override {
        // The office the run started has ended with it.
        EXPECT_TRUE(test::ProcessesMentioning(root.path().string()).empty());
    }

    static fs::path CopySample(const fs::path& folder) { return test::CopySampleMail(folder); }

    // The paper and orientation the user chose, stored where the executable reads them.
    void StoreSettings(int paperSize, int orientation) const {
        test::EditSettings(profile, [&](cSettings& settings) {
            settings.intPaperSize = static_cast<std::int16_t>(paperSize);
            settings.intPaperOrientation = static_cast<std::int16_t>(orientation);
        });
    }

    // The executable with these arguments, in the test's folders.
    ToolResult Run(const std::vector<std::string>& arguments) const {
        return test::RunTool(PW_QLXPARCHWISE, arguments,
                             {"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + tmp.string(),
                              "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string()});
    }

    // The executable with the single-conversion command line of the add-in.
    ToolResult Convert(const fs::path& from, const fs::path& destination, int format) const {
        const ToolResult result =
            Run({test::EncodeSpaces(from), test::EncodeSpaces(destination), std::to_string(format), "0"});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // Nothing went wrong that the user would have been shown.
        EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
        return result;
    }

    test::ScopedTempDir root;
    fs::path tmp = root.path() / "tmp";
    fs::path profile = root.path() / "profile";
    fs::path home = root.path() / "home";
    fs::path out = root.path() / "out";
    fs::path own = root.path() / "own";
    fs::path privateTmp;
    fs::path source;
};

// ---- Every format ----

struct FormatCase {
    const char* name;
    int format;
    const char* extension;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class EveryFormatTest : public ExecutableTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(EveryFormatTest, ConvertsTheSampleMailAndClearsItAway) {
    const auto& c = GetParam();
    Convert(source, out / "My Mail", c.format);

    const fs::path output = out / (std::string("My Mail") + c.extension);
    ASSERT_TRUE(fs::exists(output)) << output;
    ASSERT_GT(fs::file_size(output), 0u);
    const std::string extension = c.extension;
    if (extension == ".pdf") {
        EXPECT_GE(test::PdfPageCount(output), 1);
    } else if (extension == ".doc") {
        EXPECT_EQ(Head(output, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    } else if (extension == ".rtf") {
        EXPECT_EQ(Head(output, 5), "{\\rtf");
    } else if (extension == ".htm") {
        std::string head = Head(output, 512);
        for (char& ch : head) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(head.find("<html"), std::string::npos) << head;
        EXPECT_NE(test::ReadText(output).find("Quarterly figures"), std::string::npos);
    } else if (extension == ".mht") {
        g_mime_init();  // never shut down: GMime cannot start again after its last shutdown
        std::unique_ptr<GMimeStream, Unref> stream(g_mime_stream_fs_open(output.c_str(), O_RDONLY, 0, nullptr));
        ASSERT_TRUE(stream);
        std::unique_ptr<GMimeParser, Unref> parser(g_mime_parser_new_with_stream(stream.get()));
        std::unique_ptr<GMimeObject, Unref> archive(g_mime_parser_construct_part(parser.get(), nullptr));
        ASSERT_TRUE(archive && GMIME_IS_MULTIPART(archive.get()));
        EXPECT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(archive.get()), "multipart", "related"));
        GMimeMultipart* parts = GMIME_MULTIPART(archive.get());
        ASSERT_GE(g_mime_multipart_get_count(parts), 2);
        EXPECT_TRUE(g_mime_content_type_is_type(
            g_mime_object_get_content_type(g_mime_multipart_get_part(parts, 0)), "text", "html"));
        bool picture = false;
        for (int i = 1; i < g_mime_multipart_get_count(parts); ++i) {
            GMimeObject* part = g_mime_multipart_get_part(parts, i);
            picture = picture || (g_mime_content_type_is_type(g_mime_object_get_content_type(part), "image", "*") &&
                                  g_mime_part_get_content_location(GMIME_PART(part)) != nullptr);
        }
        EXPECT_TRUE(picture) << "no picture with its address in the archive";
    } else {
        // DOCX, ODT and XPS are zip packages.
        EXPECT_TRUE(test::ZipIsSound(output));
        const auto entries = test::ZipEntries(output);
        auto holds = [&](const std::string& prefix) {
            for (const auto& entry : entries)
                if (entry.starts_with(prefix)) return true;
            return false;
        };
        const std::string inside = extension == ".docx" ? "word/media/" : extension == ".odt" ? "Pictures/" : "Documents/";
        EXPECT_TRUE(holds(inside)) << "nothing under " << inside << " in the package";
    }
    // The item's page and its pictures lay in the temporary folder: both are gone.
    EXPECT_FALSE(fs::exists(source));
    EXPECT_FALSE(fs::exists(privateTmp / "mail_files"));
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatTest,
                         testing::Values(FormatCase{"Pdf", 17, ".pdf"}, FormatCase{"Doc", 0, ".doc"},
                                         FormatCase{"Docx", 16, ".docx"}, FormatCase{"Rtf", 6, ".rtf"},
                                         FormatCase{"Odt", 23, ".odt"}, FormatCase{"Htm", 10, ".htm"},
                                         FormatCase{"Mht", 9, ".mht"}, FormatCase{"Xps", 18, ".xps"}),
                         ::pw::test::CaseName());

// ---- The page follows the settings ----

struct PaperCase {
    const char* name;
    int paperSize;
    int orientation;
    double width;
    double height;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class PaperTest : public ExecutableTest, public testing::WithParamInterface<PaperCase> {};

TEST_P(PaperTest, ThePdfPageHasTheStoredSizeAndOrientation) {
    const auto& c = GetParam();
    StoreSettings(c.paperSize, c.orientation);
    Convert(source, out / "paper", word::wdFormatPDF);
    const test::PdfPage page = test::PdfPageSize(out / "paper.pdf");
    EXPECT_NEAR(page.width, c.width, 1.0);
    EXPECT_NEAR(page.height, c.height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PaperTest,
    testing::Values(PaperCase{"LetterPortrait", word::wdPaperLetter, word::wdOrientPortrait, 612, 792},
                    PaperCase{"A4Landscape", word::wdPaperA4, word::wdOrientLandscape, 842, 595},
                    PaperCase{"LegalPortrait", word::wdPaperLegal, word::wdOrientPortrait, 612, 1008}),
    ::pw::test::CaseName());

// ---- A person's own file ----

TEST_F(ExecutableTest, ASourceOutsideTheTemporaryFolderStays) {
    const fs::path mine = CopySample(own);
    Convert(mine, out / "mine", word::wdFormatPDF);
    EXPECT_TRUE(fs::exists(out / "mine.pdf"));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_TRUE(fs::exists(own / "mail_files" / "image001.png"));
}

// ---- A person's or a script's command line ----

// One argument holding a real space, as a shell passes a quoted path: taken whole.
TEST_F(ExecutableTest, ADestinationHoldingARealSpaceIsTakenWhole) {
    const ToolResult result = Run({test::EncodeSpaces(source), (out / "sp ace").string(), "0", "0"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Head(out / "sp ace.doc", 4), "\xd0\xcf\x11\xe0");
    EXPECT_FALSE(fs::exists(out / "sp.doc"));
}

// A run that does nothing it was asked to says why on its last line and ends with a failure.
struct FailedRunCase {
    const char* name;
    std::vector<std::string> arguments;  // {S}: the sample page; {O}: the output folder
    const char* says;                    // the last line after "QLXParchwise: "
};

void PrintTo(const FailedRunCase& c, std::ostream* os) { *os << c.name; }

class FailedRunTest : public ExecutableTest, public testing::WithParamInterface<FailedRunCase> {};

TEST_P(FailedRunTest, EndsWithAFailureAndOneLineSayingWhy) {
    auto fill = [&](std::string text) {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{S}", source.string()},
                                          std::pair<std::string, std::string>{"{O}", out.string()}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        return text;
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(fill(argument));

    const ToolResult result = Run(arguments);

    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string line = "QLXParchwise: " + fill(GetParam().says) + "\n";
    ASSERT_GE(result.output.size(), line.size()) << result.output;
    EXPECT_EQ(result.output.substr(result.output.size() - line.size()), line) << result.output;
    EXPECT_TRUE(fs::is_empty(out));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedRunTest,
    testing::Values(
        FailedRunCase{"MissingInput", {"{O}/gone.htm", "{O}/x", "17", "0"},
                      "Nothing was converted: there is no file {O}/gone.htm."},
        FailedRunCase{"FormatOutsideTheTable", {"{S}", "{O}/x", "5", "0"},
                      "Nothing was converted for {O}/x: 5 is not a save format."},
        FailedRunCase{"NoDestination", {"{S}"}, "Nothing was converted: no destination is given for {S}."}),
    ::pw::test::CaseName());

// The report of an error reaches Outlook on the profile first, and names its version.
TEST_F(ExecutableTest, AnErrorReportNamesTheVersionOfTheOutlookItReached) {
    fs::copy(fs::path(PW_SAMPLES) / "profile" / "Stores", profile / "Stores", fs::copy_options::recursive);
    const fs::path job = own / "4711.xml";
    test::WriteAll(job, "<DocumentProcess/>");

    const ToolResult result = Run({test::EncodeSpaces(job), "0", "one", "0"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("Unknown Exception\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\nIn Outlook version: 16.0.0.10000\r\nAt Line: 50\r\nIn Function: Main.Initialize\r\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("Error trying to start Outlook!"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::exists(job));
}

// Word does not save over a read-only file: neither does the run, which says so and fails.
TEST_F(ExecutableTest, AReadOnlyDocumentIsNotReplacedAndTheRunFailsSayingWhy) {
    const fs::path old = out / "Report.pdf";
    test::WriteAll(old, "%PDF-1.4 the user's own");
    fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const ToolResult result =
        Run({test::EncodeSpaces(source), test::EncodeSpaces(out / "Report"), std::to_string(word::wdFormatPDF), "0"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("QLXParchwise: Cannot save " + old.string() + ": the file there is read-only.\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(test::ReadText(old), "%PDF-1.4 the user's own");
    EXPECT_EQ(fs::status(old).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Only a person or a script writes such a number: the page, its pictures and the attachment folder
// the add-in would have left for the item go all the same.
TEST_F(ExecutableTest, AFormatOutsideTheTableLeavesNothingOfTheItemInTheTemporaryFolder) {
    const fs::path attachments = privateTmp / "1234567_Attachments";
    fs::create_directories(attachments);
    test::MakePdf(attachments / "Scan.pdf", 1, "Scan");

    const ToolResult result =
        Run({test::EncodeSpaces(source), test::EncodeSpaces(out / "x"), "5", "0", test::EncodeSpaces(attachments) + "/"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("QLXParchwise: Nothing was converted for " + (out / "x").string() +
                                 ": 5 is not a save format.\n"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_TRUE(fs::is_empty(privateTmp)) << *test::FilesIn(privateTmp).begin();
}

struct ReplaceCase {
    const char* name;
    bool damagedSource;  // the office cannot open what it is handed
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << std::boolalpha << "damagedSource=" << c.damagedSource; }

class ReadOnlyTargetTest : public ExecutableTest, public testing::WithParamInterface<ReplaceCase> {};

// Asked by a sixth token to replace what lies there, read-only or not (automatic export replacing
// earlier documents), the run puts the new document in the old one's place once it is written, with
// the old one's permissions; a conversion that fails leaves the old document as it was.
TEST_P(ReadOnlyTargetTest, AReadOnlyDocumentIsReplacedOnlyByAWrittenOne) {
    const fs::path old = out / "Report.pdf";
    test::WriteAll(old, "%PDF-1.4 the user's own");
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(old, readOnly);
    fs::path from = source;
    if (GetParam().damagedSource) {
        // In place of the sample page: handed nothing else, the run is to leave nothing behind.
        fs::remove(source);
        fs::remove_all(privateTmp / "mail_files");
        from = privateTmp / "12345.docx";
        test::WriteAll(from, "PK\x03\x04 this is no document at all");
    }

    const ToolResult result = Run({test::EncodeSpaces(from), test::EncodeSpaces(out / "Report"),
                                   std::to_string(word::wdFormatPDF), "0", "", "-1"});

    if (GetParam().damagedSource) {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_EQ(test::ReadText(old), "%PDF-1.4 the user's own");
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(test::PdfPageCount(old), 1);
        const std::string text = test::PdfText(old);
        EXPECT_NE(text.find("Quarterly figures"), std::string::npos) << text;
    }
    EXPECT_EQ(fs::status(old).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(test::FilesIn(out), std::set<std::string>{"Report.pdf"});
    EXPECT_TRUE(fs::is_empty(privateTmp)) << *test::FilesIn(privateTmp).begin();
}

INSTANTIATE_TEST_SUITE_P(Sources, ReadOnlyTargetTest,
                         testing::Values(ReplaceCase{"Converted", false}, ReplaceCase{"ConversionFails", true}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw
