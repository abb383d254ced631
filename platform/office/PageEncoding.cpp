#include "platform/office/PageEncoding.h"

#include <glib.h>

#include <array>
#include <cerrno>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "platform/core/Unicode.h"

namespace pw::office {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves free read as the C1 controls they stand on.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string FromWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes) text += c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : char16_t{c};
    return Utf16ToUtf8(text);
}

struct IconvCloser {
    void operator()(GIConv converter) const { g_iconv_close(converter); }
};

// Nothing when iconv does not know the charset.
std::optional<std::string> FromCharset(std::string_view bytes, const std::string& charset) {
    GIConv opened = g_iconv_open("UTF-8", charset.c_str());
    if (opened == reinterpret_cast<GIConv>(-1)) return std::nullopt;
    std::unique_ptr<std::remove_pointer_t<GIConv>, IconvCloser> converter(opened);
    std::string text;
    std::string buffer(4096, '\0');
    gchar* in = const_cast<gchar*>(bytes.data());
    gsize inLeft = bytes.size();
    while (inLeft > 0) {
        gchar* out = buffer.data();
        gsize outLeft = buffer.size();
        const gsize result = g_iconv(converter.get(), &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<gsize>(-1) || errno == E2BIG) continue;
        text += kReplacement;  // a byte the charset does not allow, or an unfinished sequence at the end
        if (errno != EILSEQ) break;
        ++in;
        --inLeft;
    }
    return text;
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\''; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return LowerAscii(text);
}

// The charset a content type names after "charset=".
std::string CharsetOfContentType(std::string_view type) {
    const std::string lower = LowerAscii(type);
    const std::size_t at = lower.find("charset");
    if (at == std::string::npos) return {};
    std::size_t i = at + 7;
    while (i < lower.size() && lower[i] == ' ') ++i;
    if (i >= lower.size() || lower[i] != '=') return {};
    const std::string rest = Trimmed(std::string_view(lower).substr(i + 1));
    return rest.substr(0, rest.find_first_of("; \t\"'"));
}

std::string DeclaredCharset(std::string_view bytes) {
    for (const PageTag& tag : ScanPage(bytes).tags) {
        if (tag.closing || tag.name != "meta" || !DeclaresCharset(tag)) continue;
        if (const PageAttribute* charset = tag.Attribute("charset")) return Trimmed(charset->value);
        if (const PageAttribute* content = tag.Attribute("content")) return CharsetOfContentType(content->value);
    }
    return {};
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    for (std::string_view known : names)
        if (name == known) return true;
    return false;
}

}  // namespace

bool DeclaresCharset(const PageTag& tag) {
    if (tag.name != "meta") return false;
    const PageAttribute* equiv = tag.Attribute("http-equiv");
    return tag.Attribute("charset") || (equiv && Trimmed(equiv->value) == "content-type");
}

std::optional<std::string> PageTextInUtf8(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LeMark)) return FromCharset(bytes.substr(2), "UTF-16LE");
    if (bytes.starts_with(kUtf16BeMark)) return FromCharset(bytes.substr(2), "UTF-16BE");

    const std::string charset = DeclaredCharset(bytes);
    // A page whose bytes could be read for its declaration is not in UTF-16 or UTF-32, whatever it says.
    if (charset.empty() || IsOneOf(charset, {"utf-8", "utf8", "utf-16", "utf-16le", "utf-16be", "utf-32"}))
        return IsValidUtf8(bytes) || !charset.empty() ? std::string(bytes) : FromWindows1252(bytes);
    if (IsOneOf(charset, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",
                          "l1", "us-ascii", "ascii"}))
        return FromWindows1252(bytes);
    return FromCharset(bytes, charset);
}

}  // namespace pw::office
