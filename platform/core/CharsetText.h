// Bytes in a labelled charset read as UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pw {

// What becomes of a byte the charset does not allow, or of a sequence cut off at the end.
enum class BadBytes {
    Replaced,  // it reads as U+FFFD
    Refused,   // the bytes give no text: they are not in this charset
};

// The bytes read in the charset the label names (CharsetName, CharsetLabels.h); nothing when this
// machine cannot read that charset, or when a byte is bad and `bad` refuses it. Windows-1252 reads
// every byte: the five it leaves free are the C1 controls they stand on, as the Encoding Standard
// reads them.
std::optional<std::string> TextInCharset(std::string_view bytes, std::string_view label,
                                         BadBytes bad = BadBytes::Replaced);

}  // namespace pw
