#include "platform/outlook/sim/EmlReader.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/outlook/sim/Mime.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

std::string Trimmed(const char* text) {
    if (!text) return {};
    std::string value = text;
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// Mail exported by older programs carries raw 8-bit headers in the sender's Windows charset.
using ParserOptions = std::unique_ptr<GMimeParserOptions, decltype(&g_mime_parser_options_free)>;

ParserOptions RealWorldParserOptions() {
    ParserOptions options(g_mime_parser_options_new(), &g_mime_parser_options_free);
    const char* fallback[] = {"UTF-8", "windows-1252", nullptr};
    g_mime_parser_options_set_fallback_charsets(options.get(), fallback);
    g_mime_parser_options_set_rfc2047_compliance_mode(options.get(), GMIME_RFC_COMPLIANCE_LOOSE);
    return options;
}

void AppendNames(InternetAddressList* list, std::string& out) {
    if (!list) return;
    for (int i = 0, n = internet_address_list_length(list); i < n; ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            AppendNames(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
            continue;
        }
        std::string shown = Trimmed(internet_address_get_name(address));
        if (shown.empty() && INTERNET_ADDRESS_IS_MAILBOX(address))
            shown = Trimmed(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
        if (shown.empty()) continue;
        if (!out.empty()) out += "; ";
        out += shown;
    }
}

// The first mailbox of a list: its display name and its address.
void FirstMailbox(InternetAddressList* list, std::string& name, std::string& address) {
    if (!list) return;
    for (int i = 0, n = internet_address_list_length(list); i < n; ++i) {
        InternetAddress* entry = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(entry)) {
            FirstMailbox(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(entry)), name, address);
        } else if (INTERNET_ADDRESS_IS_MAILBOX(entry)) {
            name = Trimmed(internet_address_get_name(entry));
            address = Trimmed(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(entry)));
        }
        if (!name.empty() || !address.empty()) return;
    }
}

// The date a Received header ends with, after its last semicolon.
std::optional<TimeStamp> ReceivedStamp(GMimeMessage* message) {
    const char* received = g_mime_object_get_header(GMIME_OBJECT(message), "Received");
    if (!received) return std::nullopt;
    const std::string text = received;
    const auto semicolon = text.rfind(';');
    if (semicolon == std::string::npos) return std::nullopt;
    return ParseHeaderDate(text.substr(semicolon + 1));
}

// The part's Content-ID without its angle brackets. GMime drops an id that is only blanks, which
// Outlook keeps: such an id is taken from the header as written.
std::string ContentIdOf(GMimeObject* object) {
    if (const char* id = g_mime_object_get_content_id(object); id && *id) return id;
    const char* raw = g_mime_object_get_header(object, "Content-ID");
    const std::string text = raw ? raw : "";
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>') return text.substr(1, text.size() - 2);
    return {};
}

bool IsTrue(const std::string& value) {
    return SameName(value, "true") || SameName(value, "yes") || value == "1";
}

// "X-Parchwise-Location: Room 2" becomes the field Location; the headers with a meaning of their
// own are no fields.
void ReadFields(GMimeMessage* message, MessageContent& content) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(message));
    const std::string_view prefix = kFieldHeaderPrefix;
    for (int i = 0, n = g_mime_header_list_get_count(headers); i < n; ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        const std::string name = g_mime_header_get_name(header) ? g_mime_header_get_name(header) : "";
        if (name.size() <= prefix.size() || !SameName(std::string_view(name).substr(0, prefix.size()), prefix)) continue;
        if (SameName(name, kMessageClassHeader) || SameName(name, kHiddenAttachmentHeader)) continue;
        content.fields.emplace(name.substr(prefix.size()), Trimmed(g_mime_header_get_value(header)));
    }
}

std::string StreamBytes(GMimeStream* stream) {
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    return array ? std::string(reinterpret_cast<const char*>(array->data), array->len) : std::string();
}

// The part's content with its transfer encoding undone.
std::string DecodedBytes(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content) return {};
    auto memory = Adopt(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, memory.get()) < 0) throw OperationFailed("Cannot decode a part.");
    return StreamBytes(memory.get());
}

std::string WholeMessage(GMimeMessage* message) {
    auto memory = Adopt(g_mime_stream_mem_new());
    if (g_mime_object_write_to_stream(GMIME_OBJECT(message), nullptr, memory.get()) < 0)
        throw OperationFailed("Cannot read an attached message.");
    return StreamBytes(memory.get());
}

std::string TypeOf(GMimeObject* object) {
    GText type(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
    return type ? type.get() : "application/octet-stream";
}

class PartWalker {
public:
    explicit PartWalker(MessageContent& content) : content_(content) {}

    void Walk(GMimeObject* object) {
        if (!object) return;
        if (GMIME_IS_MULTIPART(object)) {
            auto* multipart = GMIME_MULTIPART(object);
            for (int i = 0, n = g_mime_multipart_get_count(multipart); i < n; ++i)
                Walk(g_mime_multipart_get_part(multipart, i));
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (!inner) return;
            std::string name = Trimmed(g_mime_object_get_content_disposition_parameter(object, "filename"));
            if (name.empty()) name = Trimmed(g_mime_message_get_subject(inner));
            AddAttachment(name.empty() ? name : name + (name.ends_with(".eml") ? "" : ".eml"), "message/rfc822",
                          WholeMessage(inner));
        } else if (GMIME_IS_PART(object)) {
            Leaf(GMIME_PART(object));
        }
    }

private:
    void Leaf(GMimePart* part) {
        auto* object = GMIME_OBJECT(part);
        GMimeContentType* type = g_mime_object_get_content_type(object);
        const std::string fileName = Trimmed(g_mime_part_get_filename(part));
        const bool isText = g_mime_content_type_is_type(type, "text", "*");
        const bool isBody = isText && fileName.empty() && !g_mime_part_is_attachment(part);
        if (isBody && g_mime_content_type_is_type(type, "text", "plain")) {
            if (haveText_) return;  // a later plain alternative of the same body
            GText text(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
            content_.body = ToCrLf(text ? text.get() : "");
            haveText_ = true;
            return;
        }
        if (isBody && g_mime_content_type_is_type(type, "text", "html")) {
            if (haveHtml_) return;
            // With a declared charset GMime converts to UTF-8; without one only the HTML's own
            // declaration can tell, so the bytes are kept as they are.
            if (g_mime_object_get_content_type_parameter(object, "charset")) {
                GText text(g_mime_text_part_get_text(GMIME_TEXT_PART(part)));
                content_.html = text ? text.get() : "";
                content_.htmlCharset = "UTF-8";
            } else {
                content_.html = DecodedBytes(part);
            }
            haveHtml_ = true;
            return;
        }
        // Another text alternative of the body is no attachment.
        if (isBody) return;
        AddAttachment(fileName, TypeOf(object), DecodedBytes(part));
        content_.attachments.back().contentId = ContentIdOf(object);
        content_.attachments.back().hidden = IsTrue(Trimmed(g_mime_object_get_header(object, kHiddenAttachmentHeader)));
    }

    void AddAttachment(std::string fileName, std::string contentType, std::string bytes) {
        if (fileName.empty()) {
            // Unnamed parts get the names mail servers give them.
            char name[32];
            std::snprintf(name, sizeof name, "ATT%05d.dat", ++unnamed_);
            fileName = name;
        }
        AttachmentContent attachment;
        attachment.fileName = std::move(fileName);
        attachment.contentType = std::move(contentType);
        attachment.bytes = std::move(bytes);
        content_.attachments.push_back(std::move(attachment));
    }

    MessageContent& content_;
    bool haveText_ = false;
    bool haveHtml_ = false;
    int unnamed_ = 0;
};

}  // namespace

MessageContent ReadEml(const std::filesystem::path& path) {
    EnsureMime();
    GError* error = nullptr;
    auto stream = Adopt(g_mime_stream_fs_open(path.c_str(), O_RDONLY | O_CLOEXEC, 0, &error));
    if (!stream) {
        const std::string why = error ? error->message : "cannot open";
        if (error) g_error_free(error);
        throw Err(errnum::FileNotFound, "Cannot open the item " + path.string() + ": " + why, kOutlookSource);
    }
    auto parser = Adopt(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    auto options = RealWorldParserOptions();
    auto message = Adopt(g_mime_parser_construct_message(parser.get(), options.get()));
    if (!message) throw OperationFailed("The item " + path.string() + " holds no message.");

    MessageContent content;
    const std::string messageClass = Trimmed(g_mime_object_get_header(GMIME_OBJECT(message.get()), kMessageClassHeader));
    if (!messageClass.empty()) content.messageClass = messageClass;
    content.subject = Trimmed(g_mime_message_get_subject(message.get()));
    AppendNames(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_TO), content.to);
    // A recipient line holding no address at all ("To: Carl Dane") shows as it was written.
    if (content.to.empty()) content.to = Trimmed(g_mime_object_get_header(GMIME_OBJECT(message.get()), "To"));
    AppendNames(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_CC), content.cc);
    FirstMailbox(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_FROM), content.fromName,
                 content.fromAddress);
    content.sent = StampOf(g_mime_message_get_date(message.get()));
    content.received = ReceivedStamp(message.get());
    if (!content.received) content.received = content.sent;
    ReadFields(message.get(), content);
    PartWalker(content).Walk(g_mime_message_get_mime_part(message.get()));
    return content;
}

}  // namespace pw::outlook::sim
