#include "platform/outlook/sim/HeaderText.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace pw::outlook::sim {

namespace {

bool HasEightBit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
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

std::optional<std::string> Converted(const std::string& bytes, const std::string& charset) {
    gsize written = 0;
    GError* error = nullptr;
    gchar* text = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", charset.c_str(), nullptr,
                            &written, &error);
    if (!text) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    std::string result(text, written);
    g_free(text);
    return result;
}

// A "Q" word: GMime joins the text of neighbouring words before it decodes them, which the padding
// of "B" words would break.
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

// The clean form of one encoded word "=?charset?Q?text?=" holding raw bytes; nothing when it is
// none that can be mended.
std::optional<std::string> Mended(std::string_view word) {
    const auto charsetEnd = word.find('?', 2);
    if (charsetEnd == std::string_view::npos || charsetEnd + 3 > word.size() || word[charsetEnd + 2] != '?')
        return std::nullopt;
    const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(word[charsetEnd + 1])));
    if (encoding != 'Q') return std::nullopt;  // raw bytes cannot belong to a base64 word
    std::string charset(word.substr(2, charsetEnd - 2));
    charset = charset.substr(0, charset.find('*'));  // RFC 2231 language suffix
    const std::string bytes = QDecoded(word.substr(charsetEnd + 3, word.size() - charsetEnd - 5));
    auto text = Converted(bytes, charset);
    if (!text || !g_utf8_validate(text->data(), static_cast<gssize>(text->size()), nullptr))
        text = Converted(bytes, "WINDOWS-1252");
    if (!text) return std::nullopt;
    return Utf8Word(*text);
}

}  // namespace

std::string MendEncodedWords(std::string_view raw) {
    std::string unfolded;
    unfolded.reserve(raw.size());
    for (const char c : raw)
        if (c != '\r' && c != '\n') unfolded += c;
    if (!HasEightBit(unfolded)) return unfolded;

    std::string out;
    std::size_t done = 0;
    for (auto start = unfolded.find("=?"); start != std::string::npos; start = unfolded.find("=?", start)) {
        // The word's text runs to the first "?=" after its charset and encoding.
        const auto charsetEnd = unfolded.find('?', start + 2);
        const auto end = charsetEnd == std::string::npos || charsetEnd + 3 > unfolded.size()
                             ? std::string::npos
                             : unfolded.find("?=", charsetEnd + 3);
        if (end == std::string::npos) break;
        const std::string_view word(unfolded.data() + start, end + 2 - start);
        std::optional<std::string> mended;
        if (HasEightBit(word) && word.find_first_of(" \t") == std::string_view::npos) mended = Mended(word);
        if (mended) {
            out.append(unfolded, done, start - done);
            out += *mended;
            done = end + 2;
        }
        start = end + 2;
    }
    out.append(unfolded, done, std::string::npos);
    return out;
}

}  // namespace pw::outlook::sim
