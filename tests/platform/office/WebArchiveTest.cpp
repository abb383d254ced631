#include <fcntl.h>
#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/office/WebArchive.h"
#include "platform/office/WordErrors.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::word {
namespace {

namespace fs = std::filesystem;

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR fake picture bytes \xff\x00\x01", 30);

class WebArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_mime_init();  // never shut down: GMime cannot start again after its last shutdown
        page_ = dir_.path() / "page" / "document.htm";
        fs::create_directories(page_.parent_path());
        std::ofstream(page_, std::ios::binary)
            << "<html><body><p>Gr\xC3\xBC\xC3\x9F" "e</p><img src=\"document_htm_1.png\"><img src=\"logo.gif\"></body></html>";
        std::ofstream(page_.parent_path() / "document_htm_1.png", std::ios::binary) << kPng;
        std::ofstream(page_.parent_path() / "logo.gif", std::ios::binary) << "GIF89a...";
    }

    std::unique_ptr<GMimeObject, Unref> ParseBack(const fs::path& mht) {
        std::unique_ptr<GMimeStream, Unref> stream(g_mime_stream_fs_open(mht.c_str(), O_RDONLY, 0, nullptr));
        std::unique_ptr<GMimeParser, Unref> parser(g_mime_parser_new_with_stream(stream.get()));
        return std::unique_ptr<GMimeObject, Unref>(g_mime_parser_construct_part(parser.get(), nullptr));
    }

    static std::string Content(GMimeObject* part) {
        std::unique_ptr<GMimeStream, Unref> out(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(GMIME_PART(part)), out.get());
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
        return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
    }

    test::ScopedTempDir dir_;
    fs::path page_;
};

TEST_F(WebArchiveTest, ThePageComesFirstAndEachPictureFollowsUnderItsAddress) {
    const fs::path mht = dir_.path() / "out.mht";
    WriteWebArchive(page_, ResourcesBeside(page_), mht);

    auto root = ParseBack(mht);
    ASSERT_TRUE(root && GMIME_IS_MULTIPART(root.get()));
    EXPECT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(root.get()), "multipart", "related"));
    EXPECT_STREQ(g_mime_object_get_content_type_parameter(root.get(), "type"), "text/html");
    EXPECT_STREQ(g_mime_object_get_header(root.get(), "MIME-Version"), "1.0");
    GMimeMultipart* archive = GMIME_MULTIPART(root.get());
    ASSERT_EQ(g_mime_multipart_get_count(archive), 3);

    GMimeObject* page = g_mime_multipart_get_part(archive, 0);
    EXPECT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(page), "text", "html"));
    EXPECT_EQ(g_mime_part_get_content_encoding(GMIME_PART(page)), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(page));
    const std::string html = text;
    g_free(text);
    EXPECT_NE(html.find("Gr\xC3\xBC\xC3\x9F" "e"), std::string::npos);

    struct Expected {
        const char* location;
        const char* subtype;
        std::string bytes;
    };
    const Expected pictures[] = {{"document_htm_1.png", "png", kPng}, {"logo.gif", "gif", "GIF89a..."}};
    for (int i = 0; i < 2; ++i) {
        GMimeObject* part = g_mime_multipart_get_part(archive, i + 1);
        EXPECT_STREQ(g_mime_part_get_content_location(GMIME_PART(part)), pictures[i].location);
        EXPECT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(part), "image", pictures[i].subtype));
        EXPECT_EQ(g_mime_part_get_content_encoding(GMIME_PART(part)), GMIME_CONTENT_ENCODING_BASE64);
        EXPECT_EQ(Content(part), pictures[i].bytes);
        EXPECT_NE(html.find(std::string("src=\"") + pictures[i].location + "\""), std::string::npos);
    }
}

TEST_F(WebArchiveTest, APageAloneMakesAnArchiveOfOnePart) {
    fs::remove(page_.parent_path() / "document_htm_1.png");
    fs::remove(page_.parent_path() / "logo.gif");
    EXPECT_TRUE(ResourcesBeside(page_).empty());
    const fs::path mht = dir_.path() / "alone.mht";
    WriteWebArchive(page_, {}, mht);
    auto root = ParseBack(mht);
    ASSERT_TRUE(root && GMIME_IS_MULTIPART(root.get()));
    EXPECT_EQ(g_mime_multipart_get_count(GMIME_MULTIPART(root.get())), 1);
}

TEST_F(WebArchiveTest, AMissingPictureOrAnUnwritableTargetRaisesCommandFailed) {
    auto numberRaisedBy = [&](const std::vector<WebArchiveResource>& resources, const fs::path& target) {
        try {
            WriteWebArchive(page_, resources, target);
        } catch (const Err& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(numberRaisedBy({{"gone.png", dir_.path() / "gone.png"}}, dir_.path() / "x.mht"), wderr::CommandFailed);
    EXPECT_EQ(numberRaisedBy({}, dir_.path() / "no" / "x.mht"), wderr::CommandFailed);
}

}  // namespace
}  // namespace pw::word
