#include "shared/JobFileText.h"

#include "platform/core/Deref.h"
#include "platform/core/Err.h"
#include "platform/core/Unicode.h"

namespace pw {

namespace {

constexpr const char* kMarkName = "Encoding";
constexpr const char* kMarkValue = "Percent";
constexpr const char* kHexDigits = "0123456789ABCDEF";

bool HeldByXml(char32_t c) { return c >= 0x20 || c == '\t' || c == '\n'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Err Unreadable(const std::string& description) { return Err(errnum::InvalidProcedureCall, description, "Parchwise"); }

}  // namespace

bool XmlHoldsAsIs(std::string_view value) {
    for (std::size_t pos = 0; pos < value.size();) {
        const auto c = DecodeUtf8(value, pos);
        if (!c || !HeldByXml(*c)) return false;
    }
    return true;
}

std::string EscapeForXml(std::string_view value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        const auto c = DecodeUtf8(value, pos);
        if (c && HeldByXml(*c) && *c != '%') {
            escaped.append(value.substr(start, pos - start));
            continue;
        }
        // A malformed sequence moves on by one byte, so each stray byte is escaped on its own.
        for (std::size_t i = start; i < pos; ++i) {
            const auto byte = static_cast<unsigned char>(value[i]);
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        }
    }
    return escaped;
}

std::string UnescapeFromXml(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != '%') {
            bytes += text[pos];
            continue;
        }
        const int high = pos + 2 < text.size() ? HexValue(text[pos + 1]) : -1;
        const int low = pos + 2 < text.size() ? HexValue(text[pos + 2]) : -1;
        if (high < 0 || low < 0)
            throw Unreadable("The job file's value \"" + std::string(text) + "\" has a \"%\" at " +
                             std::to_string(pos + 1) + " without two hex digits after it.");
        bytes += static_cast<char>(high * 16 + low);
        pos += 2;
    }
    return bytes;
}

void PutJobText(xml::XMLDOMNode& element, std::string_view value) {
    if (value.empty()) return;
    if (XmlHoldsAsIs(value)) {
        element.put_text(std::string(value));
        return;
    }
    element.setAttribute(kMarkName, kMarkValue);
    element.put_text(EscapeForXml(value));
}

std::string JobText(const std::shared_ptr<xml::XMLDOMNode>& element) {
    const std::string text = Deref(Deref(Deref(element).childNodes()).item(0)).text();
    const auto mark = element->getAttribute(kMarkName);
    if (!mark) return text;
    if (*mark != kMarkValue)
        throw Unreadable("The job file's value \"" + text + "\" is marked " + kMarkName + "=\"" + *mark +
                         "\", which cannot be read.");
    return UnescapeFromXml(text);
}

}  // namespace pw
