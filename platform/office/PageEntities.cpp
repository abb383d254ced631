#include "platform/office/PageEntities.h"

#include <algorithm>
#include <array>

#include "platform/core/AsciiText.h"
#include "platform/core/Unicode.h"

namespace pw::office {

namespace {

constexpr std::size_t kLongestName = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsDigit(c) || IsAlpha(c); }

// The markup characters, and Latin-1 from U+00A0 on: the references that can stand in an address.
// Others the reader knows decode to characters no address or attribute name is made of.
constexpr std::array<std::string_view, 96> kLatin1 = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// 0 when the name is unknown.
char16_t CharacterNamed(std::string_view name) {
    if (name == "quot") return u'"';
    if (name == "amp") return u'&';
    if (name == "lt") return u'<';
    if (name == "gt") return u'>';
    if (name == "apos") return u'\'';
    if (name == "nbsp") return u' ';
    if (name == "shy") return u'-';
    const auto it = std::find(kLatin1.begin(), kLatin1.end(), name);
    return it == kLatin1.end() ? 0 : static_cast<char16_t>(0xA0 + (it - kLatin1.begin()));
}

TagEntity Character(char16_t code, std::size_t length) {
    TagEntity entity{TagEntity::Kind::Character, {}, length};
    if (code != 0) entity.text = Utf16ToUtf8(std::u16string(1, code));
    return entity;
}

TagEntity Numeric(std::string_view page, std::size_t at) {
    std::size_t i = at + 2;
    if (i >= page.size()) return {TagEntity::Kind::Unfinished, {}, page.size() - at};
    char16_t code = 0;  // the reader's characters are sixteen bits wide and wrap
    if (page[i] == 'x') {
        for (++i; i < page.size() && HexDigitValue(page[i]) >= 0; ++i)
            code = static_cast<char16_t>(code * 16 + HexDigitValue(page[i]));
    } else if (IsDigit(page[i])) {
        for (; i < page.size() && IsDigit(page[i]); ++i) code = static_cast<char16_t>(code * 10 + (page[i] - '0'));
    } else {
        // The reader takes the next character for itself and reads a NUL in its place.
        return {TagEntity::Kind::Character, std::string(1, '\0'), 3};
    }
    if (i < page.size() && page[i] == ';') ++i;
    return Character(code, i - at);
}

TagEntity Named(std::string_view page, std::size_t at) {
    std::size_t end = at + 1;
    while (end < page.size() && end - (at + 1) < kLongestName && (end == at + 1 || IsAlnum(page[end]))) ++end;
    if (end >= page.size()) return {TagEntity::Kind::Unfinished, {}, page.size() - at};
    std::string_view name = page.substr(at + 1, end - at - 1);
    char16_t code = CharacterNamed(name);
    if (code == 0 && page[end] != ';') {
        for (std::size_t length = name.size() - 1; length > 1 && code == 0; --length) {
            code = CharacterNamed(name.substr(0, length));
            if (code != 0) end = at + 1 + length;
        }
    }
    if (code == 0) return {};
    if (page[end] == ';') ++end;
    return Character(code, end - at);
}

}  // namespace

TagEntity DecodeTagEntity(std::string_view page, std::size_t at) {
    if (at + 1 >= page.size()) return {};
    if (page[at + 1] == '#') return Numeric(page, at);
    if (IsAlpha(page[at + 1])) return Named(page, at);
    return {};
}

}  // namespace pw::office
