#include "platform/outlook/sim/EmlReader.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <optional>
#include <set>
#include <string_view>

#include "platform/outlook/sim/HeaderDecoder.h"
#include "platform/outlook/sim/HtmlDoc.h"
#include "platform/outlook/sim/Invitation.h"
#include "platform/outlook/sim/Mime.h"
#include "platform/outlook/sim/PartWalker.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

// Mail exported by older programs carries raw 8-bit headers in the sender's Windows charset. The
// headers shown are decoded once the message's own charsets are known (HeaderDecoder).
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

// A picture an HTML part refers to is shown there: some programs put such pictures in a mixed body
// instead of a related one.
void DropPicturesShownByReference(std::vector<BodySection>& sections) {
    std::set<std::string> referenced;
    for (const auto& section : sections)
        if (section.kind == BodySection::Kind::Html) referenced.merge(ReferencedContentIds(section.content, section.charset));
    std::erase_if(sections, [&](const BodySection& section) {
        return section.kind == BodySection::Kind::Picture && referenced.count(section.content) > 0;
    });
}

// The body as the item shows it: a single text or HTML part as it is, several parts as one page.
void TakeBody(MessageParts& parts, MessageContent& content) {
    content.body = parts.text;
    auto& sections = parts.sections;
    DropPicturesShownByReference(sections);
    if (sections.size() == 1 && sections.front().kind == BodySection::Kind::Text) return;
    if (sections.size() == 1 && sections.front().kind == BodySection::Kind::Html) {
        content.html = sections.front().content;
        content.htmlCharset = sections.front().charset;
    } else if (!sections.empty()) {
        content.html = ComposeBodyHtml(sections);
        content.htmlCharset = "UTF-8";
    }
}

bool Holds(const std::vector<AttachmentContent>& attachments, const std::string& bytes) {
    for (const auto& attachment : attachments)
        if (attachment.bytes == bytes) return true;
    return false;
}

// A calendar in the body makes an invitation, a response or a cancellation a meeting item, unless
// the item names its class itself; the calendar stays with the item, hidden as Outlook keeps it
// with a meeting item, shown among the attachments otherwise.
void TakeCalendar(const CalendarPart& calendar, bool classGiven, MessageContent& content) {
    const auto invitation = ReadInvitation(calendar.text);
    const bool meeting = invitation && !invitation->messageClass.empty();
    if (meeting) {
        if (!classGiven) content.messageClass = invitation->messageClass;
        if (invitation->start) content.fields.emplace("Start", HeaderDateText(*invitation->start));
        if (invitation->end) content.fields.emplace("End", HeaderDateText(*invitation->end));
        if (!invitation->location.empty()) content.fields.emplace("Location", invitation->location);
        if (content.body.empty() && content.html.empty()) content.body = ToCrLf(invitation->description);
    }
    // The same calendar sent again as a file (as some calendars do) is kept once.
    if (Holds(content.attachments, calendar.bytes)) return;
    AttachmentContent kept;
    kept.fileName = calendar.fileName.empty() ? "invite.ics" : calendar.fileName;
    kept.contentType = "text/calendar";
    kept.bytes = calendar.bytes;
    kept.hidden = meeting;
    content.attachments.push_back(std::move(kept));
}

// An attachment is shown in the body when the body's HTML refers to its content id.
void MarkShownInBody(MessageContent& content) {
    if (content.html.empty()) return;
    const auto referenced = ReferencedContentIds(content.html, content.htmlCharset);
    for (auto& attachment : content.attachments)
        attachment.inBody = !attachment.contentId.empty() && referenced.count(attachment.contentId) > 0;
}

// Some programs write a blank line, or one of spaces, before the headers; mail readers skip such
// lines, where GMime would end the headers there. The stream is bounded to start after them.
void SkipLeadingBlankLines(GMimeStream* stream) {
    gint64 lineStart = 0;
    gint64 at = 0;
    char buffer[4096];
    for (bool content = false; !content;) {
        const gssize read = g_mime_stream_read(stream, buffer, sizeof buffer);
        if (read <= 0) break;
        for (gssize i = 0; i < read && !content; ++i, ++at) {
            if (buffer[i] == '\n') lineStart = at + 1;
            else content = buffer[i] != ' ' && buffer[i] != '\t' && buffer[i] != '\r';
        }
    }
    g_mime_stream_set_bounds(stream, lineStart, -1);
    g_mime_stream_reset(stream);
}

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
    SkipLeadingBlankLines(stream.get());
    auto parser = Adopt(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    auto options = RealWorldParserOptions();
    auto message = Adopt(g_mime_parser_construct_message(parser.get(), options.get()));
    if (!message) throw OperationFailed("The item " + path.string() + " holds no message.");

    MessageContent content;
    const std::string messageClass = Trimmed(g_mime_object_get_header(GMIME_OBJECT(message.get()), kMessageClassHeader));
    if (!messageClass.empty()) content.messageClass = messageClass;
    const HeaderDecoder headers(message.get());
    auto* object = GMIME_OBJECT(message.get());
    content.subject = headers.Text(HeaderDecoder::Raw(object, "Subject"));
    AppendNames(headers.Addresses(HeaderDecoder::Raw(object, "To", true)).get(), content.to);
    // A recipient line holding no address at all ("To: Carl Dane") shows as it was written.
    if (content.to.empty()) content.to = headers.Text(HeaderDecoder::Raw(object, "To", true));
    AppendNames(headers.Addresses(HeaderDecoder::Raw(object, "Cc", true)).get(), content.cc);
    FirstMailbox(headers.Addresses(HeaderDecoder::Raw(object, "From", true)).get(), content.fromName,
                 content.fromAddress);
    content.sent = StampOf(g_mime_message_get_date(message.get()));
    content.received = ReceivedStamp(message.get());
    if (!content.received) content.received = content.sent;
    ReadFields(message.get(), content);
    MessageParts parts = WalkParts(g_mime_message_get_mime_part(message.get()), headers);
    content.attachments = std::move(parts.attachments);
    TakeBody(parts, content);
    if (parts.calendar) TakeCalendar(*parts.calendar, !messageClass.empty(), content);
    MarkShownInBody(content);
    return content;
}

}  // namespace pw::outlook::sim
