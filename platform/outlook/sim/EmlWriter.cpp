#include "platform/outlook/sim/EmlWriter.h"

#include <gmime/gmime.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/files/SiblingFile.h"
#include "platform/outlook/sim/Mime.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxStemBytes = 100;
constexpr int kMaxNumberedNames = 10000;

Err WriteFailed(int error, const fs::path& path) {
    return Err(error == EACCES || error == EPERM || error == EROFS ? errnum::PermissionDenied : errnum::Unknown,
               "Cannot write " + path.string() + ": " + std::strerror(error), kOutlookSource);
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Outlook separates recipients with semicolons; GMime reads one address list per piece.
void AddRecipients(GMimeMessage* message, const std::string& to) {
    InternetAddressList* list = g_mime_message_get_addresses(message, GMIME_ADDRESS_TYPE_TO);
    std::size_t start = 0;
    while (start <= to.size()) {
        auto end = to.find(';', start);
        if (end == std::string::npos) end = to.size();
        const std::string piece = Trim(to.substr(start, end - start));
        start = end + 1;
        if (piece.empty()) continue;
        auto parsed = Adopt(internet_address_list_parse(nullptr, piece.c_str()));
        if (parsed && internet_address_list_length(parsed.get()) > 0) {
            internet_address_list_append(list, parsed.get());
        } else {
            // A display name Outlook could not resolve stays as it was typed.
            auto mailbox = Adopt(internet_address_mailbox_new(nullptr, piece.c_str()));
            internet_address_list_add(list, mailbox.get());
        }
    }
}

GPtr<GMimeObject> TextPart(const std::string& body) {
    auto part = Adopt(g_mime_text_part_new_with_subtype("plain"));
    // Text goes in canonical (CRLF) form, so that it comes back the same from any transfer encoding.
    g_mime_text_part_set_text(part.get(), ToCrLf(body).c_str());
    g_mime_object_encode(GMIME_OBJECT(part.get()), GMIME_ENCODING_CONSTRAINT_7BIT);
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

GPtr<GMimeObject> AttachmentPart(const AttachmentContent& attachment) {
    GPtr<GMimeContentType> type;
    if (!attachment.contentType.empty()) type = Adopt(g_mime_content_type_parse(nullptr, attachment.contentType.c_str()));
    auto part = type ? Adopt(g_mime_part_new_with_type(g_mime_content_type_get_media_type(type.get()),
                                                       g_mime_content_type_get_media_subtype(type.get())))
                     : Adopt(g_mime_part_new_with_type("application", "octet-stream"));
    g_mime_object_set_disposition(GMIME_OBJECT(part.get()), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_part_set_filename(part.get(), attachment.fileName.c_str());
    auto stream = Adopt(g_mime_stream_mem_new_with_buffer(attachment.bytes.data(), attachment.bytes.size()));
    auto wrapper = Adopt(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part.get(), wrapper.get());
    g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
    return GPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

GPtr<GMimeMessage> BuildMessage(const MessageContent& content) {
    EnsureMime();
    auto message = Adopt(g_mime_message_new(TRUE));
    auto* object = GMIME_OBJECT(message.get());
    g_mime_message_set_subject(message.get(), content.subject.c_str(), "utf-8");
    AddRecipients(message.get(), content.to);
    g_mime_object_set_header(object, kMessageClassHeader, content.messageClass.c_str(), nullptr);
    // Mail programs open an unsent message ready to send.
    g_mime_object_set_header(object, "X-Unsent", "1", nullptr);

    auto text = TextPart(content.body);
    if (content.attachments.empty()) {
        g_mime_message_set_mime_part(message.get(), text.get());
        return message;
    }
    auto mixed = Adopt(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.get(), text.get());
    for (const auto& attachment : content.attachments) g_mime_multipart_add(mixed.get(), AttachmentPart(attachment).get());
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
    return message;
}

// The message as its file holds it, with the CRLF line ends mail programs expect.
std::string MessageText(GMimeMessage* message) {
    auto options = std::unique_ptr<GMimeFormatOptions, decltype(&g_mime_format_options_free)>(
        g_mime_format_options_new(), &g_mime_format_options_free);
    g_mime_format_options_set_newline_format(options.get(), GMIME_NEWLINE_FORMAT_DOS);
    const std::unique_ptr<char, decltype(&g_free)> text(g_mime_object_to_string(GMIME_OBJECT(message), options.get()),
                                                        &g_free);
    if (!text) throw Err(errnum::Unknown, "Cannot compose the message", kOutlookSource);
    return text.get();
}

}  // namespace

std::string FileStemFor(const std::string& subject) {
    std::string stem;
    for (unsigned char c : subject) {
        const bool refused = c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr;
        stem += refused ? '_' : static_cast<char>(c);
    }
    if (stem.size() > kMaxStemBytes) {
        std::size_t cut = kMaxStemBytes;
        // Never cut a UTF-8 sequence in two.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    const auto first = stem.find_first_not_of(" .");
    if (first == std::string::npos) return "Untitled";
    return stem.substr(first, stem.find_last_not_of(" .") - first + 1);
}

fs::path WriteNewEml(const MessageContent& content, const fs::path& folder) {
    const std::string text = MessageText(BuildMessage(content).get());
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw WriteFailed(error.value(), folder);

    const std::string stem = FileStemFor(content.subject);
    const auto nameFor = [&](int number) {
        return folder / (number == 1 ? stem + ".eml" : stem + " (" + std::to_string(number) + ").eml");
    };
    // Whole before it has a name: a folder that is watched never shows half a message, and a name
    // that is taken is never written over (a number is added instead).
    files::SiblingFile file(nameFor(1), WriteFailed, files::RealDiskWrites(), files::SiblingFile::Purpose::NewName);
    file.Write(text);
    for (int number = 1; number <= kMaxNumberedNames; ++number)
        if (file.PublishAs(nameFor(number))) return nameFor(number);
    throw Err(errnum::Unknown, "Too many files named " + stem + " in " + folder.string(), kOutlookSource);
}

void RewriteEml(const MessageContent& content, const fs::path& path) {
    const std::string text = MessageText(BuildMessage(content).get());
    files::SiblingFile file(path, WriteFailed);
    file.Write(text);
    file.Replace();
}

}  // namespace pw::outlook::sim
