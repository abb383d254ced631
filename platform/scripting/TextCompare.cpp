#include "platform/scripting/TextCompare.h"

#include <locale>

namespace pw::scripting {

namespace {

// The case mapping of the C.UTF-8 locale, without touching the process's global locale.
const std::ctype<wchar_t>& CaseMapping() {
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();  // letters outside ASCII then keep their case
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

// Decodes one UTF-8 sequence at `pos`; gives -1 for a byte that does not start a valid one.
long DecodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t count = 0;
    long cp = 0;
    if ((lead & 0xE0) == 0xC0) count = 1, cp = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) count = 2, cp = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) count = 3, cp = lead & 0x07;
    else return -1;
    if (pos + count >= text.size()) return -1;
    for (std::size_t i = 1; i <= count; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr long kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[count] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    length = count + 1;
    return cp;
}

void Encode(long cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string TextFold(std::string_view text) {
    const auto& mapping = CaseMapping();
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = 1;
        const long cp = DecodeAt(text, pos, length);
        if (cp < 0) {
            folded.push_back(text[pos]);
        } else if (cp < 0x80) {
            const char c = text[pos];
            folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        } else {
            Encode(static_cast<long>(mapping.tolower(static_cast<wchar_t>(cp))), folded);
        }
        pos += length;
    }
    return folded;
}

int TextCompare(std::string_view a, std::string_view b) {
    const int order = TextFold(a).compare(TextFold(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace pw::scripting
