#include "platform/outlook/sim/HeaderDecoder.h"

#include <algorithm>
#include <optional>

#include "platform/core/CharsetLabels.h"
#include "platform/core/CharsetText.h"
#include "platform/outlook/sim/HeaderText.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

bool SameCharset(const std::string& a, const char* b) { return g_ascii_strcasecmp(a.c_str(), b) == 0; }

void NoteCharset(GMimeObject* /*parent*/, GMimeObject* part, gpointer data) {
    auto& charsets = *static_cast<std::vector<std::string>*>(data);
    const std::string charset = Trimmed(g_mime_object_get_content_type_parameter(part, "charset"));
    if (charset.empty() || CharsetName(charset) == kUtf8Name || IsAsciiLabel(charset)) return;
    const bool known = std::any_of(charsets.begin(), charsets.end(),
                                   [&](const std::string& noted) { return SameCharset(noted, charset.c_str()); });
    if (!known) charsets.push_back(charset);
}

std::vector<std::string> DeclaredCharsets(GMimeMessage* message) {
    std::vector<std::string> charsets;
    g_mime_message_foreach(message, &NoteCharset, &charsets);
    return charsets;
}

}  // namespace

HeaderDecoder::HeaderDecoder(GMimeMessage* message)
    : charsets_(DeclaredCharsets(message)), options_(g_mime_parser_options_new(), &g_mime_parser_options_free) {
    // GMime reads each blank-separated word of raw bytes in the first of these it is valid in, by
    // the names the table of labels gives them.
    std::vector<std::string> names;
    for (const auto& charset : charsets_) names.push_back(CharsetName(charset));
    std::vector<const char*> fallback{"UTF-8"};
    for (const auto& name : names) fallback.push_back(name.c_str());
    fallback.push_back("windows-1252");
    fallback.push_back(nullptr);
    g_mime_parser_options_set_fallback_charsets(options_.get(), fallback.data());
    g_mime_parser_options_set_rfc2047_compliance_mode(options_.get(), GMIME_RFC_COMPLIANCE_LOOSE);
}

std::string HeaderDecoder::Raw(GMimeObject* object, const char* name, bool joinAll) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(object);
    std::string joined;
    for (int i = 0, n = g_mime_header_list_get_count(headers); i < n; ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        if (!SameName(g_mime_header_get_name(header) ? g_mime_header_get_name(header) : "", name)) continue;
        const char* raw = g_mime_header_get_raw_value(header);
        if (!raw) continue;
        if (!joined.empty()) joined += ",";
        joined += raw;
        if (!joinAll) break;
    }
    std::erase_if(joined, [](char c) { return c == '\r' || c == '\n'; });
    return joined;
}

std::string HeaderDecoder::Mended(const std::string& raw) const { return MendHeaderText(raw, charsets_); }

std::string HeaderDecoder::Text(const std::string& raw) const {
    GText text(g_mime_utils_header_decode_text(options_.get(), Mended(raw).c_str()));
    return Trimmed(text.get());
}

// Addresses are parsed from the mended text: GMime would read raw bytes inside an encoded word
// twice, once as the header's and once as the word's charset.
AddressList HeaderDecoder::Addresses(const std::string& raw) const {
    const std::string mended = Mended(raw);
    return AddressList(mended.empty() ? nullptr : internet_address_list_parse(options_.get(), mended.c_str()));
}

// GMime leaves raw bytes in a parameter as they are: those of a value written with its charset
// (RFC 2231) when it does not know the charset's label, which the table of labels reads.
std::string HeaderDecoder::ParameterText(GMimeParamList* parameters, const char* name) const {
    GMimeParam* parameter = parameters ? g_mime_param_list_get_parameter(parameters, name) : nullptr;
    const char* value = parameter ? g_mime_param_get_value(parameter) : nullptr;
    if (!value) return {};
    const char* charset = g_mime_param_get_charset(parameter);
    std::optional<std::string> text;
    if (charset && !g_utf8_validate(value, -1, nullptr)) text = TextInCharset(value, charset, BadBytes::Refused);
    return Trimmed(text ? text->c_str() : TextFromBytes(value, charsets_).c_str());
}

std::string HeaderDecoder::FileName(GMimeObject* part) const {
    const std::string disposition = Mended(Raw(part, "Content-Disposition"));
    if (!disposition.empty()) {
        auto parsed = Adopt(g_mime_content_disposition_parse(options_.get(), disposition.c_str()));
        std::string name = parsed ? ParameterText(g_mime_content_disposition_get_parameters(parsed.get()), "filename") : "";
        if (!name.empty()) return name;
    }
    const std::string type = Mended(Raw(part, "Content-Type"));
    if (type.empty()) return {};
    auto parsed = Adopt(g_mime_content_type_parse(options_.get(), type.c_str()));
    return parsed ? ParameterText(g_mime_content_type_get_parameters(parsed.get()), "name") : "";
}

}  // namespace pw::outlook::sim
