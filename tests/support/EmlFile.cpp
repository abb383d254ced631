#include "tests/support/EmlFile.h"

#include <gmime/gmime.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/outlook/sim/Mime.h"

namespace pw::test {

namespace {

std::string Decoded(GMimePart* part) {
    GMimeStream* memory = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), memory);
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
    std::string bytes(reinterpret_cast<const char*>(array->data), array->len);
    g_object_unref(memory);
    return bytes;
}

void Collect(GMimeObject*, GMimeObject* object, gpointer data) {
    auto& eml = *static_cast<EmlFile*>(data);
    if (!GMIME_IS_PART(object)) return;
    auto* part = GMIME_PART(object);
    const char* name = g_mime_part_get_filename(part);
    if (name) {
        eml.attachments.push_back({name, Decoded(part)});
    } else if (eml.textBody.empty() && GMIME_IS_TEXT_PART(object) &&
               g_mime_content_type_is_type(g_mime_object_get_content_type(object), "text", "plain")) {
        char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
        eml.textBody = text ? text : "";
        g_free(text);
    }
}

}  // namespace

EmlFile ReadEmlFile(const std::filesystem::path& file) {
    outlook::sim::EnsureMime();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    if (!message) throw std::runtime_error("no message in " + file.string());

    EmlFile eml;
    const char* subject = g_mime_message_get_subject(message);
    eml.subject = subject ? subject : "";
    char* to = internet_address_list_to_string(g_mime_message_get_to(message), nullptr, FALSE);
    eml.to = to ? to : "";
    g_free(to);
    const char* messageClass = g_mime_object_get_header(GMIME_OBJECT(message), "X-Parchwise-Message-Class");
    eml.messageClass = messageClass ? messageClass : "";
    g_mime_message_foreach(message, Collect, &eml);
    g_object_unref(message);
    return eml;
}

}  // namespace pw::test
