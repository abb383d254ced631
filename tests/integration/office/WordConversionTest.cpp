#include <fcntl.h>
#include <gmime/gmime.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>

#include "platform/files/DataUrl.h"
#include "platform/office/WordErrors.h"
#include "processing/ImagePage.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/CaseName.h"
#include "tests/support/RaisedBy.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

class WordConversionTest : public ::testing::Test {
protected:
    static word::Application& word() { return *SharedWord(); }
    const fs::path& work() const { return work_.path(); }

    ScopedTempDir work_;
};

// --- every format opens -----------------------------------------------------------------------

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// Reads the archive back with GMime: the page first, then each picture under the address the page uses.
void ExpectSoundWebArchive(const fs::path& mht) {
    g_mime_init();
    GError* error = nullptr;
    std::unique_ptr<GMimeStream, GObjectUnref> stream(g_mime_stream_fs_open(mht.c_str(), O_RDONLY, 0, &error));
    ASSERT_TRUE(stream) << (error ? error->message : "");
    std::unique_ptr<GMimeParser, GObjectUnref> parser(g_mime_parser_new_with_stream(stream.get()));
    std::unique_ptr<GMimeObject, GObjectUnref> root(g_mime_parser_construct_part(parser.get(), nullptr));
    ASSERT_TRUE(root && GMIME_IS_MULTIPART(root.get()));
    GMimeContentType* type = g_mime_object_get_content_type(root.get());
    EXPECT_TRUE(g_mime_content_type_is_type(type, "multipart", "related"));
    GMimeMultipart* archive = GMIME_MULTIPART(root.get());
    ASSERT_GE(g_mime_multipart_get_count(archive), 2);

    GMimeObject* first = g_mime_multipart_get_part(archive, 0);
    ASSERT_TRUE(GMIME_IS_TEXT_PART(first));
    EXPECT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(first), "text", "html"));
    char* pageText = g_mime_text_part_get_text(GMIME_TEXT_PART(first));
    const std::string page = pageText ? pageText : "";
    g_free(pageText);
    EXPECT_NE(page.find("Quarterly figures"), std::string::npos);

    for (int i = 1; i < g_mime_multipart_get_count(archive); ++i) {
        GMimePart* picture = GMIME_PART(g_mime_multipart_get_part(archive, i));
        EXPECT_EQ(g_mime_part_get_content_encoding(picture), GMIME_CONTENT_ENCODING_BASE64);
        const char* location = g_mime_part_get_content_location(picture);
        ASSERT_NE(location, nullptr);
        EXPECT_NE(page.find(std::string("src=\"") + location + "\""), std::string::npos) << location;
        std::unique_ptr<GMimeStream, GObjectUnref> decoded(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(picture), decoded.get());
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
        ASSERT_GE(bytes->len, 4u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data), 4), "\x89PNG");
    }
}

bool AnyEntryStartsWith(const std::vector<std::string>& entries, const std::string& prefix) {
    for (const std::string& e : entries)
        if (e.rfind(prefix, 0) == 0) return true;
    return false;
}

void ExpectSoundOutput(int format, const fs::path& file) {
    const std::string text = ReadText(file);
    switch (format) {
    case word::wdFormatPDF: {
        EXPECT_GT(PdfPageSize(file).width, 0);
        EXPECT_NE(PdfImageListing(file).find("image"), std::string::npos) << PdfImageListing(file);
        EXPECT_GE(PdfImageCount(file), 1) << "no picture in the PDF";
        break;
    }
    case word::wdFormatDocument97:
        EXPECT_EQ(text.substr(0, 4), "\xD0\xCF\x11\xE0");
        break;
    case word::wdFormatDocumentDefault: {
        EXPECT_TRUE(ZipIsSound(file));
        EXPECT_TRUE(AnyEntryStartsWith(ZipEntries(file), "word/media/"));
        EXPECT_EQ(ZipMember(file, "word/_rels/document.xml.rels").find("External"), std::string::npos);
        break;
    }
    case word::wdFormatRTF:
        EXPECT_EQ(text.substr(0, 5), "{\\rtf");
        EXPECT_NE(text.find("\\pict"), std::string::npos) << "no picture in the RTF";
        break;
    case word::wdFormatOpenDocumentText:
        EXPECT_TRUE(ZipIsSound(file));
        EXPECT_TRUE(AnyEntryStartsWith(ZipEntries(file), "Pictures/"));
        break;
    case word::wdFormatFilteredHTML:
        EXPECT_NE(text.find("Quarterly figures"), std::string::npos);
        EXPECT_NE(text.find("src=\"data:image/png;base64,"), std::string::npos);
        break;
    case word::wdFormatWebArchive:
        ExpectSoundWebArchive(file);
        break;
    case word::wdFormatXPS: {
        EXPECT_TRUE(ZipIsSound(file));
        const auto entries = ZipEntries(file);
        EXPECT_TRUE(AnyEntryStartsWith(entries, "FixedDocumentSequence.fdseq"));
        EXPECT_TRUE(AnyEntryStartsWith(entries, "Documents/1/Pages/1.fpage"));
        break;
    }
    default:
        FAIL() << "no check for format " << format;
    }
}

struct FormatCase {
    int format;
    const char* extension;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << "format=" << c.format << " extension=" << test::Quoted(c.extension); }

class WordSaveFormatTest : public WordConversionTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WordSaveFormatTest, TheMailWithItsPictureBecomesAFileThatOpens) {
    const fs::path source = CopySampleMail(work(), "12345");
    const fs::path target = work() / (std::string("Quarterly figures") + GetParam().extension);
    ConvertAsWordDoes(word(), source, target, GetParam().format);
    ASSERT_TRUE(fs::exists(target));
    ExpectSoundOutput(GetParam().format, target);
    // Nothing of the layer's own is left beside the output.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(work())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
}

INSTANTIATE_TEST_SUITE_P(AllEight, WordSaveFormatTest,
                         ::testing::Values(FormatCase{word::wdFormatPDF, ".pdf"},
                                           FormatCase{word::wdFormatDocument97, ".doc"},
                                           FormatCase{word::wdFormatDocumentDefault, ".docx"},
                                           FormatCase{word::wdFormatRTF, ".rtf"},
                                           FormatCase{word::wdFormatOpenDocumentText, ".odt"},
                                           FormatCase{word::wdFormatFilteredHTML, ".htm"},
                                           FormatCase{word::wdFormatWebArchive, ".mht"},
                                           FormatCase{word::wdFormatXPS, ".xps"}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

// --- paper size and orientation -------------------------------------------------------------------

struct PageCase {
    const char* name;
    int paperSize;
    int orientation;
    double width;  // points
    double height;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << "paperSize=" << c.paperSize << " orientation=" << c.orientation << " points=" << c.width << "x" << c.height;
}

class WordPageSetupTest : public WordConversionTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WordPageSetupTest, ThePdfPageFollowsPaperSizeAndOrientation) {
    const fs::path target = work() / "page.pdf";
    ConvertAsWordDoes(word(), CopySampleMail(work()), target, word::wdFormatPDF, GetParam().paperSize,
                      GetParam().orientation);
    const PdfPage page = PdfPageSize(target);
    EXPECT_NEAR(page.width, GetParam().width, 1.0);
    EXPECT_NEAR(page.height, GetParam().height, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, WordPageSetupTest,
    ::testing::Values(PageCase{"LetterPortrait", word::wdPaperLetter, word::wdOrientPortrait, 612, 792},
                      PageCase{"A4Landscape", word::wdPaperA4, word::wdOrientLandscape, 841.9, 595.3},
                      PageCase{"LegalPortrait", word::wdPaperLegal, word::wdOrientPortrait, 612, 1008},
                      PageCase{"LedgerPortrait", word::wdPaperLedger, word::wdOrientPortrait, 792, 1224},
                      PageCase{"LetterLandscape", word::wdPaperLetter, word::wdOrientLandscape, 792, 612}),
    ::pw::test::CaseName());

TEST_F(WordConversionTest, ALandscapeDocxSaysSo) {
    const fs::path target = work() / "wide.docx";
    ConvertAsWordDoes(word(), CopySampleMail(work()), target, word::wdFormatDocumentDefault, word::wdPaperA4,
                      word::wdOrientLandscape);
    EXPECT_NE(ZipMember(target, "word/document.xml").find("w:orient=\"landscape\""), std::string::npos);
}

TEST_F(WordConversionTest, APaperOrOrientationOutsideWordsCodesRaises) {
    auto document = word().Documents()->Open(CopySampleMail(work()).string());
    EXPECT_EQ(RaisedBy([&] { document->PageSetup()->SetPaperSize(3); }).number(), errnum::InvalidProcedureCall);
    EXPECT_EQ(RaisedBy([&] { document->PageSetup()->SetOrientation(2); }).number(), errnum::InvalidProcedureCall);
    document->Close(word::wdDoNotSaveChanges);
}

// --- linked pictures ------------------------------------------------------------------------------

TEST_F(WordConversionTest, AnInlinePictureIsAnIncludePictureFieldUntilItsLinkIsBroken) {
    auto document = word().Documents()->Open(CopySampleMail(work()).string());
    auto fields = document->Fields();
    ASSERT_EQ(fields->Count(), 1);
    EXPECT_EQ(fields->Item(1)->Type(), word::wdFieldIncludePicture);
    EXPECT_EQ(document->Shapes()->Count(), 0);
    EXPECT_EQ(RaisedBy([&] { fields->Item(2); }).number(), word::wderr::NoSuchMember);

    fields->Item(1)->LinkFormat()->BreakLink();
    document->UndoClear();
    EXPECT_EQ(document->Fields()->Count(), 0);
    // The picture was loaded from its file: the file may go now.
    fs::remove_all(work() / "mail_files");
    const fs::path target = work() / "embedded.odt";
    document->SaveAs(target.string(), word::wdFormatOpenDocumentText);
    document->Close(word::wdDoNotSaveChanges);
    EXPECT_TRUE(AnyEntryStartsWith(ZipEntries(target), "Pictures/"));
}

TEST_F(WordConversionTest, AFloatingPictureIsALinkedShape) {
    const fs::path source = WriteMail(work(), "float", "<p><img align=\"left\" src=\"float_files/image001.png\"></p>");
    auto document = word().Documents()->Open(source.string());
    EXPECT_EQ(document->Fields()->Count(), 1);
    auto shapes = document->Shapes();
    ASSERT_EQ(shapes->Count(), 1);
    auto link = shapes->Item(1)->LinkFormat();
    ASSERT_TRUE(link);
    link->SetSavePictureWithDocument(true);
    link->BreakLink();
    EXPECT_FALSE(document->Shapes()->Item(1)->LinkFormat());
    // Only the floating picture is embedded: the inline one still links to its file.
    const fs::path target = work() / "float.docx";
    document->SaveAs(target.string(), word::wdFormatDocumentDefault);
    document->Fields()->Item(1)->LinkFormat()->BreakLink();
    const fs::path both = work() / "both.docx";
    document->SaveAs(both.string(), word::wdFormatDocumentDefault);
    document->Close(word::wdDoNotSaveChanges);
    EXPECT_TRUE(AnyEntryStartsWith(ZipEntries(target), "word/media/"));
    EXPECT_NE(ZipMember(target, "word/_rels/document.xml.rels").find("TargetMode=\"External\""), std::string::npos);
    EXPECT_EQ(ZipMember(both, "word/_rels/document.xml.rels").find("TargetMode=\"External\""), std::string::npos);
}

TEST_F(WordConversionTest, AnImagePageCarryingItsPictureBecomesAPdfWithThePicture) {
    // The executable writes the page wrapping an image attachment under a temporary name of its own.
    const fs::path page = work() / "rad1F2E3.ndf";
    std::ofstream(page, std::ios::binary) << ImagePageText("scan 1.png", *files::DataUrlOf(SamplePicture()), 40, 30);
    const fs::path target = work() / "scan 1.pdf";
    ConvertAsWordDoes(word(), page, target, word::wdFormatPDF);
    EXPECT_GE(PdfImageCount(target), 1) << "no picture in the PDF";
    EXPECT_NE(PdfText(target).find("scan 1.png"), std::string::npos);
}

TEST_F(WordConversionTest, WordTypeAttachmentsOpenByTheirContent) {
    const fs::path docx = work() / "Report.docx";
    ConvertAsWordDoes(word(), CopySampleMail(work()), docx, word::wdFormatDocumentDefault);
    const fs::path rtf = work() / "Letter.rtf";
    ConvertAsWordDoes(word(), CopySampleMail(work()), rtf, word::wdFormatRTF);
    const fs::path txt = work() / "Notes.TXT";
    std::ofstream(txt) << "Plain notes\nsecond line\n";
    for (const fs::path& source : {docx, rtf, txt}) {
        const fs::path target = work() / (source.stem().string() + ".pdf");
        ConvertAsWordDoes(word(), source, target, word::wdFormatPDF, word::wdPaperA4, word::wdOrientPortrait);
        EXPECT_NEAR(PdfPageSize(target).width, 595.3, 1.0) << source;
    }
    EXPECT_NE(PdfText(work() / "Notes.pdf").find("Plain notes"), std::string::npos);
}

// --- nothing remote ---------------------------------------------------------------------------------

// A port on this machine that accepts connections and never answers: anything that fetches from it
// shows up as a pending connection.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 16);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { close(fd_); }
    int port() const { return port_; }
    int Connections() {
        int count = 0;
        for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0; ++count) close(client);
        return count;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(WordConversionTest, RemotePicturesAreDroppedAndNothingIsFetched) {
    SilentListener listener;
    const std::string local = "http://127.0.0.1:" + std::to_string(listener.port());
    const fs::path source = WriteMail(
        work(), "remote",
        "<link rel=\"stylesheet\" href=\"" + local + "/style.css\">"
        "<p>Tracker: <img src=\"http://10.255.255.1/pixel.png\"> and <img src=\"" + local + "/logo.png\"></p>"
        "<p><img align=\"right\" src=\"https://10.255.255.1/banner.png\"></p>"
        "<table background=\"" + local + "/table.png\"><tr><td>cell</td></tr></table>");

    auto document = word().Documents()->Open(source.string());
    EXPECT_EQ(document->Fields()->Count(), 1);  // the local picture only
    EXPECT_EQ(document->Shapes()->Count(), 0);
    const fs::path docx = work() / "remote.docx";
    const fs::path htm = work() / "remote.htm";
    const fs::path pdf = work() / "remote.pdf";
    document->SaveAs(docx.string(), word::wdFormatDocumentDefault);
    document->SaveAs(htm.string(), word::wdFormatFilteredHTML);
    document->SaveAs(pdf.string(), word::wdFormatPDF);
    document->Close(word::wdDoNotSaveChanges);

    const std::string relations = ZipMember(docx, "word/_rels/document.xml.rels");
    EXPECT_EQ(relations.find("10.255.255.1"), std::string::npos);
    EXPECT_EQ(relations.find("127.0.0.1"), std::string::npos);
    const std::string page = ReadText(htm);
    EXPECT_EQ(page.find("10.255.255.1"), std::string::npos);
    EXPECT_EQ(page.find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(listener.Connections(), 0);
}

// --- failures -------------------------------------------------------------------------------------

TEST_F(WordConversionTest, AMissingSourceRaisesFileNotFound) {
    EXPECT_EQ(RaisedBy([&] { word().Documents()->Open((work() / "gone.htm").string()); }).number(),
              word::wderr::FileNotFound);
}

TEST_F(WordConversionTest, ASourceTheOfficeCannotOpenRaises) {
    const fs::path damaged = work() / "damaged.docx";
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 this is no document at all";
    EXPECT_EQ(RaisedBy([&] { word().Documents()->Open(damaged.string()); }).number(), word::wderr::CommandFailed);
    EXPECT_EQ(RaisedBy([&] { word().Documents()->Open(work().string()); }).number(), word::wderr::CommandFailed);
}

TEST_F(WordConversionTest, SaveFailuresRaiseWordsErrorsAndWriteNothing) {
    auto document = word().Documents()->Open(CopySampleMail(work()).string());
    EXPECT_EQ(RaisedBy([&] { document->SaveAs((work() / "out.wps").string(), 1); }).number(),
              word::wderr::CommandFailed);
    const std::string longName(300, 'n');
    EXPECT_EQ(RaisedBy([&] { document->SaveAs((work() / (longName + ".pdf")).string(), word::wdFormatPDF); }).number(),
              word::wderr::StringTooLong);
    EXPECT_EQ(RaisedBy([&] { document->SaveAs((work() / "no" / "such" / "x.pdf").string(), word::wdFormatPDF); })
                  .number(),
              word::wderr::CommandFailed);
    // Cut to eight characters, as the caller then does, the save goes through.
    document->SaveAs((work() / (longName.substr(0, 8) + ".pdf")).string(), word::wdFormatPDF);
    document->Close(word::wdDoNotSaveChanges);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(work())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"mail.htm", "mail_files", "nnnnnnnn.pdf"}));
}

TEST_F(WordConversionTest, AClosedDocumentRaisesOnUse) {
    auto document = word().Documents()->Open(CopySampleMail(work()).string());
    // Documents are written by SaveAs alone: closing with a save is refused and leaves it open.
    EXPECT_EQ(RaisedBy([&] { document->Close(-1); }).number(), word::wderr::CommandFailed);
    document->Close(word::wdDoNotSaveChanges);
    EXPECT_EQ(RaisedBy([&] { document->SaveAs((work() / "x.pdf").string(), word::wdFormatPDF); }).number(),
              word::wderr::Disconnected);
    EXPECT_EQ(RaisedBy([&] { document->Close(word::wdDoNotSaveChanges); }).number(), word::wderr::Disconnected);
}

TEST_F(WordConversionTest, SavingOverAnExistingFileReplacesIt) {
    const fs::path target = work() / "again.pdf";
    std::ofstream(target) << "old";
    ConvertAsWordDoes(word(), CopySampleMail(work()), target, word::wdFormatPDF);
    EXPECT_EQ(ReadText(target).substr(0, 5), "%PDF-");
}

TEST_F(WordConversionTest, PathsWithSpacesAndAccentsWork) {
    const fs::path folder = work() / "Posteingang Bücher";
    fs::create_directories(folder);
    const fs::path target = folder / "Grüße an alle.pdf";
    ConvertAsWordDoes(word(), CopySampleMail(folder, "Mail vom März"), target, word::wdFormatPDF);
    EXPECT_GT(PdfPageSize(target).width, 0);
    EXPECT_GE(PdfImageCount(target), 1) << "no picture in the PDF";
}

TEST_F(WordConversionTest, VersionIsTheOfficesMajorAndMinor) {
    EXPECT_TRUE(std::regex_match(word().Version(), std::regex(R"(\d+\.\d+)"))) << word().Version();
    EXPECT_NO_THROW(word().SetVisible(false));
}

}  // namespace
}  // namespace pw::test
