#include "platform/office/WebArchive.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "platform/core/AsciiText.h"
#include "platform/office/WordErrors.h"

namespace pw::word {

namespace {
namespace fs = std::filesystem;

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GPtr = std::unique_ptr<T, Unref>;

struct FreeError {
    void operator()(GError* error) const { g_error_free(error); }
};

std::string_view ContentTypeOf(const fs::path& file) {
    static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
        {".png", "image/png"},   {".jpg", "image/jpeg"},  {".jpeg", "image/jpeg"},    {".gif", "image/gif"},
        {".bmp", "image/bmp"},   {".tif", "image/tiff"},  {".tiff", "image/tiff"},    {".svg", "image/svg+xml"},
        {".wmf", "image/x-wmf"}, {".emf", "image/x-emf"}, {".css", "text/css"},
    };
    const std::string extension = LowerAscii(file.extension().string());
    for (const auto& [known, type] : kTypes)
        if (extension == known) return type;
    return "application/octet-stream";
}

GPtr<GMimeStream> OpenStream(const fs::path& file, int flags) {
    GError* raw = nullptr;
    GMimeStream* stream = g_mime_stream_fs_open(file.c_str(), flags, 0644, &raw);
    std::unique_ptr<GError, FreeError> error(raw);
    if (!stream) throw CommandFailed(file.string() + ": " + (error ? error->message : "cannot open"));
    return GPtr<GMimeStream>(stream);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CommandFailed(file.string() + ": cannot read");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

GPtr<GMimeObject> PagePart(const fs::path& page) {
    GPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("html"));
    g_mime_text_part_set_text(part.get(), ReadAll(page).c_str());
    g_mime_part_set_content_encoding(GMIME_PART(part.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    g_mime_part_set_content_location(GMIME_PART(part.get()), page.filename().c_str());
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

GPtr<GMimeObject> ResourcePart(const WebArchiveResource& resource) {
    const std::string type(ContentTypeOf(resource.file));
    GPtr<GMimeContentType> contentType(g_mime_content_type_parse(nullptr, type.c_str()));
    GPtr<GMimePart> part(g_mime_part_new_with_type(g_mime_content_type_get_media_type(contentType.get()),
                                                   g_mime_content_type_get_media_subtype(contentType.get())));
    GPtr<GMimeStream> stream = OpenStream(resource.file, O_RDONLY);
    GPtr<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part.get(), content.get());
    g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
    g_mime_part_set_content_location(part.get(), resource.location.c_str());
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}
}  // namespace

void WriteWebArchive(const fs::path& page, const std::vector<WebArchiveResource>& resources, const fs::path& target) {
    // GMime counts its initialisations but cannot start again after its last shutdown: take it, never give it back.
    g_mime_init();
    GPtr<GMimeMultipart> archive(g_mime_multipart_new_with_subtype("related"));
    GMimeObject* root = GMIME_OBJECT(archive.get());
    g_mime_object_set_header(root, "MIME-Version", "1.0", nullptr);
    g_mime_object_set_content_type_parameter(root, "type", "text/html");
    g_mime_multipart_add(archive.get(), PagePart(page).get());
    for (const WebArchiveResource& resource : resources) g_mime_multipart_add(archive.get(), ResourcePart(resource).get());

    GPtr<GMimeStream> out = OpenStream(target, O_WRONLY | O_CREAT | O_TRUNC);
    GMimeFormatOptions* format = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    const ssize_t written = g_mime_object_write_to_stream(root, format, out.get());
    g_mime_format_options_free(format);
    if (written < 0 || g_mime_stream_flush(out.get()) != 0 || g_mime_stream_close(out.get()) != 0)
        throw CommandFailed(target.string() + ": cannot write");
}

std::vector<WebArchiveResource> ResourcesBeside(const fs::path& page) {
    std::vector<WebArchiveResource> resources;
    for (const fs::directory_entry& entry : fs::directory_iterator(page.parent_path())) {
        if (!entry.is_regular_file() || entry.path().filename() == page.filename()) continue;
        resources.push_back({entry.path().filename().string(), entry.path()});
    }
    std::sort(resources.begin(), resources.end(),
              [](const WebArchiveResource& a, const WebArchiveResource& b) { return a.location < b.location; });
    return resources;
}

}  // namespace pw::word
