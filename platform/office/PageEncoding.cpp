#include "platform/office/PageEncoding.h"

#include "platform/core/CharsetLabels.h"
#include "platform/core/CharsetText.h"
#include "platform/core/Unicode.h"

namespace pw::office {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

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

}  // namespace

bool DeclaresCharset(const PageTag& tag) {
    if (tag.name != "meta") return false;
    const PageAttribute* equiv = tag.Attribute("http-equiv");
    return tag.Attribute("charset") || (equiv && Trimmed(equiv->value) == "content-type");
}

std::optional<std::string> PageTextInUtf8(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LeMark)) return TextInCharset(bytes.substr(2), "UTF-16LE");
    if (bytes.starts_with(kUtf16BeMark)) return TextInCharset(bytes.substr(2), "UTF-16BE");

    const std::string label = DeclaredCharset(bytes);
    if (label.empty()) return IsValidUtf8(bytes) ? std::string(bytes) : TextInCharset(bytes, kWindows1252Name);
    // A page whose bytes could be read for its declaration is not in UTF-16 or UTF-32, whatever it says.
    const std::string name = LowerAscii(CharsetName(label));
    if (name == "utf-8" || name.starts_with("utf-16") || name.starts_with("utf-32")) return std::string(bytes);
    return TextInCharset(bytes, label);
}

}  // namespace pw::office
