#include "platform/outlook/sim/PartWalker.h"

#include <cstdio>

#include "platform/core/CharsetLabels.h"
#include "platform/core/CharsetText.h"
#include "platform/office/PageEncoding.h"
#include "platform/outlook/sim/Mime.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"
#include "platform/outlook/sim/Uuencoded.h"

namespace pw::outlook::sim {

namespace {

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

bool IsType(GMimeObject* object, const char* type, const char* subtype) {
    return g_mime_content_type_is_type(g_mime_object_get_content_type(object), type, subtype);
}

// The part's text in UTF-8, read in the charset it declares as the table of labels names it; its
// bytes as they are when it declares none, or one this machine cannot read.
std::string TextOf(GMimePart* part) {
    std::string bytes = DecodedBytes(part);
    const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
    if (!charset) return bytes;
    auto text = TextInCharset(bytes, charset);
    return text ? std::move(*text) : bytes;
}

// An HTML part's text in UTF-8: read in the charset the part declares, else in the one the page
// declares (or as UTF-8, else windows-1252, as the platform reads a page that declares none). Its
// bytes stay as they are, for the page's own declaration, only when this machine cannot read it.
BodySection HtmlSection(GMimePart* part) {
    if (g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset"))
        return {BodySection::Kind::Html, TextOf(part), std::string(kUtf8Name)};
    std::string bytes = DecodedBytes(part);
    if (auto text = office::PageTextInUtf8(bytes))
        return {BodySection::Kind::Html, std::move(*text), std::string(kUtf8Name)};
    return {BodySection::Kind::Html, std::move(bytes)};
}

bool DispositionIs(GMimeObject* object, const char* disposition) {
    const char* value = g_mime_object_get_disposition(object);
    return value && SameName(value, disposition);
}

// Pictures every mail program draws in a page.
bool IsWebPicture(GMimeObject* object) {
    return IsType(object, "image", "png") || IsType(object, "image", "jpeg") || IsType(object, "image", "pjpeg") ||
           IsType(object, "image", "gif") || IsType(object, "image", "bmp");
}

// The root of a related body: the part its "start" parameter names, else the first.
GMimeObject* RelatedRoot(GMimeMultipart* related) {
    const int count = g_mime_multipart_get_count(related);
    const std::string start = Trimmed(g_mime_object_get_content_type_parameter(GMIME_OBJECT(related), "start"));
    if (start.size() > 2) {
        const std::string id = start.front() == '<' ? start.substr(1, start.size() - 2) : start;
        for (int i = 0; i < count; ++i) {
            GMimeObject* part = g_mime_multipart_get_part(related, i);
            if (ContentIdOf(part) == id) return part;
        }
    }
    return count > 0 ? g_mime_multipart_get_part(related, 0) : nullptr;
}

class PartWalker {
public:
    explicit PartWalker(const HeaderDecoder& headers) : headers_(headers) {}

    MessageParts Walk(GMimeObject* body) {
        Body(body);
        return std::move(parts_);
    }

private:
    // A part where the body is: a piece of it, or an attachment.
    void Body(GMimeObject* object) {
        if (!object) return;
        if (GMIME_IS_MULTIPART(object)) {
            if (IsType(object, "multipart", "alternative")) return Alternative(GMIME_MULTIPART(object));
            if (IsType(object, "multipart", "related")) return Related(GMIME_MULTIPART(object));
            // Mixed, signed and the like: each part in its turn.
            auto* multipart = GMIME_MULTIPART(object);
            for (int i = 0, n = g_mime_multipart_get_count(multipart); i < n; ++i)
                Body(g_mime_multipart_get_part(multipart, i));
        } else if (GMIME_IS_PART(object)) {
            Leaf(GMIME_PART(object));
        } else {
            Attach(object);
        }
    }

    void Leaf(GMimePart* part) {
        auto* object = GMIME_OBJECT(part);
        const bool attached = !headers_.FileName(object).empty() || g_mime_part_is_attachment(part);
        if (IsType(object, "text", "calendar") && !g_mime_part_is_attachment(part) && !parts_.calendar)
            return Calendar(part);
        if (attached || !IsType(object, "text", "*") || IsType(object, "text", "calendar")) {
            if (IsWebPicture(object) && DispositionIs(object, "inline")) return Picture(part);
            return Attach(object);
        }
        if (IsType(object, "text", "plain")) {
            // Outlook shows uuencoded files in the text as attachments.
            TextWithFiles text = TakeUuencodedFiles(ToCrLf(TextOf(part)));
            parts_.sections.push_back({BodySection::Kind::Text, text.text});
            AddText(text.text);
            for (auto& file : text.files) AddAttachment(std::move(file.fileName), {}, std::move(file.bytes));
        } else if (IsType(object, "text", "html")) {
            parts_.sections.push_back(HtmlSection(part));
        }
        // Other text without a name (enriched text, report details) is no part of the page.
    }

    // One version of the body: the richest, as the last rich alternative; its plain text too.
    void Alternative(GMimeMultipart* alternative) {
        GMimeObject* rich = nullptr;
        GMimePart* plain = nullptr;
        for (int i = 0, n = g_mime_multipart_get_count(alternative); i < n; ++i) {
            GMimeObject* part = g_mime_multipart_get_part(alternative, i);
            if (GMIME_IS_MULTIPART(part) || IsType(part, "text", "html")) {
                rich = part;
            } else if (IsType(part, "text", "plain") && !plain) {
                plain = GMIME_PART(part);
            } else if (IsType(part, "text", "calendar") && !parts_.calendar) {
                Calendar(GMIME_PART(part));
            }
        }
        if (!rich) return Body(GMIME_OBJECT(plain));
        Body(rich);
        if (plain) AddText(ToCrLf(TextOf(plain)));
    }

    // The root is the body; the other parts are what it refers to.
    void Related(GMimeMultipart* related) {
        GMimeObject* root = RelatedRoot(related);
        Body(root);
        for (int i = 0, n = g_mime_multipart_get_count(related); i < n; ++i) {
            GMimeObject* part = g_mime_multipart_get_part(related, i);
            if (part == root) continue;
            GMIME_IS_MULTIPART(part) ? Body(part) : Attach(part);
        }
    }

    void Calendar(GMimePart* part) {
        parts_.calendar = CalendarPart{TextOf(part), DecodedBytes(part), headers_.FileName(GMIME_OBJECT(part))};
    }

    // A picture shown where it stands, referred to by its content id; one without an id gets one.
    void Picture(GMimePart* part) {
        Attach(GMIME_OBJECT(part));
        auto& attachment = parts_.attachments.back();
        if (Trimmed(attachment.contentId.c_str()).empty())
            attachment.contentId = "picture" + std::to_string(parts_.attachments.size()) + "@parchwise";
        parts_.sections.push_back({BodySection::Kind::Picture, attachment.contentId});
    }

    void Attach(GMimeObject* object) {
        if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (!inner) return;
            std::string name = headers_.FileName(object);
            if (name.empty()) name = headers_.Text(HeaderDecoder::Raw(GMIME_OBJECT(inner), "Subject"));
            AddAttachment(name.empty() ? name : name + (name.ends_with(".eml") ? "" : ".eml"), "message/rfc822",
                          WholeMessage(inner));
        } else if (GMIME_IS_PART(object)) {
            auto* part = GMIME_PART(object);
            AddAttachment(headers_.FileName(object), TypeOf(object), DecodedBytes(part));
            parts_.attachments.back().contentId = ContentIdOf(object);
            parts_.attachments.back().hidden =
                IsTrue(Trimmed(g_mime_object_get_header(object, kHiddenAttachmentHeader)));
        } else if (GMIME_IS_MULTIPART(object)) {
            Body(object);
        }
    }

    void AddText(const std::string& text) {
        if (!parts_.text.empty() && !parts_.text.ends_with("\r\n")) parts_.text += "\r\n";
        parts_.text += text;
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
        parts_.attachments.push_back(std::move(attachment));
    }

    const HeaderDecoder& headers_;
    MessageParts parts_;
    int unnamed_ = 0;
};

}  // namespace

MessageParts WalkParts(GMimeObject* body, const HeaderDecoder& headers) { return PartWalker(headers).Walk(body); }

}  // namespace pw::outlook::sim
