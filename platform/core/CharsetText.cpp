#include "platform/core/CharsetText.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

#include "platform/core/CharsetLabels.h"
#include "platform/core/Unicode.h"

namespace pw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves free read as the C1 controls they stand on.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string FromWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const unsigned char c : bytes) text += c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : char16_t{c};
    return Utf16ToUtf8(text);
}

std::optional<std::string> FromUtf8(std::string_view bytes, BadBytes bad) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    if (bad == BadBytes::Refused) return std::nullopt;
    return Utf16ToUtf8(Utf8ToUtf16(bytes));  // each malformed sequence becomes U+FFFD
}

struct IconvCloser {
    void operator()(void* converter) const { iconv_close(static_cast<iconv_t>(converter)); }
};

// Nothing when iconv does not know the charset.
std::optional<std::string> FromIconv(std::string_view bytes, const std::string& name, BadBytes bad) {
    const iconv_t opened = iconv_open("UTF-8", name.c_str());
    if (opened == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    const std::unique_ptr<void, IconvCloser> converter(opened);
    std::string text;
    std::string buffer(4096, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv takes input through a pointer to non-const
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(opened, &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        if (bad == BadBytes::Refused) return std::nullopt;
        text += kReplacement;  // a byte the charset does not allow, or an unfinished sequence at the end
        if (errno != EILSEQ) break;
        ++in;
        --inLeft;
    }
    return text;
}

// RFC 1843: "~{" starts GB2312 written without the high bits of its bytes, "~}" ends it, "~~" is a
// tilde, and a "~" ending a line joins it to the next. A line end also ends GB2312.
std::optional<std::string> FromHz(std::string_view bytes, BadBytes bad) {
    std::string text;
    std::string gb;  // GB2312 bytes not read yet
    bool inGb = false;
    bool badByte = false;
    const auto readGb = [&] {
        if (gb.empty()) return true;
        auto read = FromIconv(gb, "GB18030", bad);
        gb.clear();
        if (!read) return false;
        text += *read;
        return true;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const std::string_view next = bytes.substr(i + 1);
        if (c == '~' && inGb && next.starts_with('}')) {
            if (!readGb()) return std::nullopt;
            inGb = false;
            ++i;
        } else if (c == '~' && !inGb && (next.starts_with('{') || next.starts_with('\n'))) {
            inGb = next.starts_with('{');
            ++i;
        } else if (c == '~' && !inGb && next.starts_with("\r\n")) {
            i += 2;
        } else if (c == '~' && !inGb && next.starts_with('~')) {
            text += '~';
            ++i;
        } else if (inGb && c != '\r' && c != '\n') {
            gb += static_cast<char>(c | 0x80);
        } else if (c == '~' || static_cast<unsigned char>(c) >= 0x80) {
            badByte = true;
            text += kReplacement;
        } else {
            if (inGb && !readGb()) return std::nullopt;
            inGb = false;
            text += c;
        }
    }
    if (!readGb() || (badByte && bad == BadBytes::Refused)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> TextInCharset(std::string_view bytes, std::string_view label, BadBytes bad) {
    const std::string name = CharsetName(label);
    if (name.empty()) return std::nullopt;  // iconv would take it for the locale's charset
    if (name == kUtf8Name) return FromUtf8(bytes, bad);
    if (name == kWindows1252Name) return FromWindows1252(bytes);
    if (name == kHzName) return FromHz(bytes, bad);
    if (name == kReplacementName) {
        if (bad == BadBytes::Refused && !bytes.empty()) return std::nullopt;
        return std::string(bytes.empty() ? "" : kReplacement);
    }
    return FromIconv(bytes, name, bad);
}

}  // namespace pw
