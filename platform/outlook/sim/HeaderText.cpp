#include "platform/outlook/sim/HeaderText.h"

#include <glib.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "platform/core/CharsetLabels.h"
#include "platform/core/CharsetText.h"
#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsEightBit(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool HasEightBit(std::string_view text) { return std::any_of(text.begin(), text.end(), IsEightBit); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The bytes as GMime reads a word of the charset: by its own names of charsets; nothing when they
// are not valid in it or it does not know the charset.
std::optional<std::string> GMimeText(const std::string& bytes, const std::string& charset) {
    if (g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0 || g_ascii_strcasecmp(charset.c_str(), "UTF8") == 0) {
        if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return std::nullopt;
        return bytes;
    }
    gsize written = 0;
    GError* error = nullptr;
    gchar* text = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8",
                            g_mime_charset_iconv_name(charset.c_str()), nullptr, &written, &error);
    if (!text) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    std::string result(text, written);
    g_free(text);
    return result;
}

// The bytes read strictly in the labelled charset; nothing when they are not valid in it or the
// charset is unknown.
std::optional<std::string> Converted(const std::string& bytes, const std::string& charset) {
    return TextInCharset(bytes, charset, BadBytes::Refused);
}

// The bytes as UTF-8 with each stray byte (or cut-off sequence) replaced, when those are no more than
// the valid sequences of two bytes or more: UTF-8 text with a stray byte, not text in another charset
// that happens to hold a sequence.
std::optional<std::string> Utf8ButForStrayBytes(std::string_view bytes) {
    std::string text;
    int sequences = 0;
    int stray = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        if (!IsEightBit(*at)) {
            text += *at++;
            continue;
        }
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2)) {
            const char* next = g_utf8_next_char(at);
            text.append(at, next);
            ++sequences;
            at = next;
            continue;
        }
        // A lead byte takes the continuation bytes that follow it along, up to its length.
        const auto lead = static_cast<unsigned char>(*at);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const char* next = at + 1;
        while (next < end && next < at + length && (static_cast<unsigned char>(*next) & 0xC0) == 0x80) ++next;
        text += kReplacement;
        ++stray;
        at = next;
    }
    if (sequences == 0 || stray > sequences) return std::nullopt;
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The bytes of a "Q" word's text.
std::string QDecoded(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            bytes += ' ';
        } else if (text[i] == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// The bytes of a "B" word's text, decoded from a fresh start so that its padding ends it alone.
std::string Base64Decoded(std::string_view text) {
    std::string bytes(text.size() + 4, '\0');
    int state = 0;
    guint32 save = 0;
    const std::size_t length =
        g_mime_encoding_base64_decode_step(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                           reinterpret_cast<unsigned char*>(bytes.data()), &state, &save);
    bytes.resize(length);
    return bytes;
}

// Text as one "Q" word in UTF-8: GMime reads it in one piece, whatever it holds.
std::string Utf8Word(const std::string& text) {
    std::string word = "=?UTF-8?Q?";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) {
            word += c;
        } else if (c == ' ') {
            word += '_';
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "=%02X", byte);
            word += escaped;
        }
    }
    return word + "?=";
}

struct EncodedWord {
    std::size_t end;       // just after its "?="
    std::string charset;   // without an RFC 2231 language suffix
    std::string bytes;     // its text decoded
    bool rawBytes;         // its text holds raw 8-bit bytes
};

// GMime reads the word as the table of labels does: it knows the label, and reads the bytes alike
// (not so ISO-8859-1 holding windows-1252's quotes). Bytes not valid in the charset it reads its way.
bool GMimeReadsAlike(const EncodedWord& word) {
    const auto text = Converted(word.bytes, word.charset);
    return !text || text == GMimeText(word.bytes, word.charset);
}

// The encoded word "=?charset?Q?text?=" (or "?B?") starting at `start`; nothing when none does. Its
// text runs to the first "?=" and holds no blank.
std::optional<EncodedWord> WordAt(std::string_view text, std::size_t start) {
    if (text.compare(start, 2, "=?") != 0) return std::nullopt;
    const auto charsetEnd = text.find('?', start + 2);
    if (charsetEnd == std::string_view::npos || charsetEnd == start + 2 || charsetEnd + 3 > text.size() ||
        text[charsetEnd + 2] != '?')
        return std::nullopt;
    const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[charsetEnd + 1])));
    const auto end = text.find("?=", charsetEnd + 3);
    if ((encoding != 'B' && encoding != 'Q') || end == std::string_view::npos) return std::nullopt;
    const std::string_view charset = text.substr(start + 2, charsetEnd - start - 2);
    const std::string_view payload = text.substr(charsetEnd + 3, end - charsetEnd - 3);
    const bool rawBytes = HasEightBit(payload);
    if (std::any_of(charset.begin(), charset.end(), IsBlank) || std::any_of(payload.begin(), payload.end(), IsBlank) ||
        (encoding == 'B' && rawBytes))
        return std::nullopt;
    return EncodedWord{end + 2, std::string(charset.substr(0, charset.find('*'))),
                       encoding == 'B' ? Base64Decoded(payload) : QDecoded(payload), rawBytes};
}

// The text of a run of words: the bytes of neighbouring words of one charset read together.
std::string RunText(const std::vector<EncodedWord>& run, const std::vector<std::string>& charsets) {
    std::string text;
    for (std::size_t i = 0; i < run.size();) {
        std::string bytes;
        std::size_t j = i;
        for (; j < run.size() && g_ascii_strcasecmp(run[j].charset.c_str(), run[i].charset.c_str()) == 0; ++j)
            bytes += run[j].bytes;
        auto piece = Converted(bytes, run[i].charset);
        text += piece ? *piece : TextFromBytes(bytes, charsets);
        i = j;
    }
    return text;
}

// Pass one: runs of encoded words that GMime would misread become one clean word each.
std::string MendWordRuns(const std::string& text, const std::vector<std::string>& charsets) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        auto word = text.compare(at, 2, "=?") == 0 ? WordAt(text, at) : std::nullopt;
        if (!word) {
            out += text[at++];
            continue;
        }
        std::vector<EncodedWord> run;
        std::size_t end = word->end;
        run.push_back(std::move(*word));
        for (;;) {
            std::size_t next = end;
            while (next < text.size() && IsBlank(text[next])) ++next;
            auto following = WordAt(text, next);
            if (!following) break;
            end = following->end;
            run.push_back(std::move(*following));
        }
        if (run.size() > 1 || run.front().rawBytes || !GMimeReadsAlike(run.front()))
            out += Utf8Word(RunText(run, charsets));
        else
            out.append(text, at, end - at);
        at = end;
    }
    return out;
}

// Pass two: each blank-separated word of raw bytes is read as TextFromBytes reads it. GMime would try
// its fallback charsets in the same order, but read UTF-8 with a stray byte as windows-1252.
std::string MendRawWords(const std::string& text, const std::vector<std::string>& charsets) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsBlank(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        out += TextFromBytes(text.substr(at, end - at), charsets);
        at = end;
    }
    return out;
}

}  // namespace

std::string TextFromBytes(const std::string& bytes, const std::vector<std::string>& charsets) {
    EnsureMime();  // its charset names
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return bytes;
    for (const auto& charset : charsets)
        if (auto text = IsAsciiLabel(charset) ? std::nullopt : Converted(bytes, charset)) return *text;
    if (auto text = Utf8ButForStrayBytes(bytes)) return *text;
    return TextInCharset(bytes, kWindows1252Name).value_or(std::string());  // every byte is a character in it
}

std::string MendHeaderText(std::string_view raw, const std::vector<std::string>& charsets) {
    EnsureMime();
    std::string text;
    text.reserve(raw.size());
    for (const char c : raw)
        if (c != '\r' && c != '\n') text += c;
    if (text.find("=?") != std::string::npos) text = MendWordRuns(text, charsets);
    return HasEightBit(text) ? MendRawWords(text, charsets) : text;
}

}  // namespace pw::outlook::sim
