#include "export/PictureReferences.h"

#include <algorithm>

#include "platform/core/AsciiText.h"

namespace pw {

namespace {

// The reference at the start of the text, up to where an attribute or tag ends, with its escapes
// ("%20", and "&amp;" in attribute values) resolved.
std::string DecodedReference(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
        if (const auto byte = c == '%' ? HexByteAt(text, i + 1) : std::nullopt) {
            decoded += *byte;
            i += 2;
        } else if (text.substr(i).starts_with("&amp;")) {
            decoded += '&';
            i += 4;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

bool NamesAPicture(std::string_view reference, const std::set<std::string>& pictures) {
    const std::string decoded = DecodedReference(reference);
    return std::any_of(pictures.begin(), pictures.end(), [&](const std::string& name) {
        return reference.starts_with(name) || decoded.starts_with(name);
    });
}

}  // namespace

std::string RewritePictureReferences(std::string_view page, std::string_view number, const std::set<std::string>& pictures,
                                     std::string_view prefix) {
    const std::string folder = std::string(number) + "_files/";
    const std::string merged = std::string(prefix) + "/" + std::string(number) + "_";
    std::string rewritten;
    rewritten.reserve(page.size());
    std::size_t from = 0;
    for (auto at = page.find(folder); at != std::string_view::npos; at = page.find(folder, at + folder.size())) {
        if (!NamesAPicture(page.substr(at + folder.size()), pictures)) continue;
        rewritten.append(page.substr(from, at - from)).append(merged);
        from = at + folder.size();
    }
    rewritten.append(page.substr(from));
    return rewritten;
}

}  // namespace pw
