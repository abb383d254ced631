// The characters of an HTML page, read as the platform reads HTML, in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/office/PageScanner.h"

namespace pw::office {

// A meta element that names the page's charset, by a charset attribute or as its content type.
bool DeclaresCharset(const PageTag& tag);

// The page's text in UTF-8, without a byte-order mark: read in the encoding its byte-order mark
// names; else in the charset its first declaration names, by the Encoding Standard's table of
// labels (CharsetLabels.h: "koi8_r" is KOI8-R, ISO-8859-1 and US-ASCII read as windows-1252); else as
// UTF-8 when the bytes are UTF-8 and as windows-1252, the platform's default, when they are not.
// Bytes a charset does not allow become U+FFFD. Nothing when the declared charset is one this
// machine cannot read.
std::optional<std::string> PageTextInUtf8(std::string_view bytes);

}  // namespace pw::office
