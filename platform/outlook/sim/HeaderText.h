// Header text as mail programs write it, mended where they broke the rules of encoded words and charsets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pw::outlook::sim {

// The header's value mended so that GMime's decoder reads it as a mail program shows it; line folds
// are undone.
// - A run of encoded words ("=?charset?B?text?=" or "?Q?", nothing but blanks between them) that
//   holds more than one word, or raw 8-bit bytes, or that GMime would read otherwise than the
//   Encoding Standard's table of labels does (CharsetLabels.h: a label it does not know, such as
//   "koi8_r", or ISO-8859-1 holding windows-1252's quotes), becomes one UTF-8 word: each word is
//   decoded on its own (a base64 word with its own padding), in its charset as the table names it,
//   the bytes of neighbouring words of one charset are read together (a character may be split
//   between them), the blanks between the words go. GMime would join the words' text before
//   decoding it, where the padding of the first cuts the rest off. Bytes not valid in their word's
//   charset are read as `TextFromBytes` reads them.
// - Each blank-separated word of raw 8-bit bytes outside encoded words is read as `TextFromBytes`
//   reads it: GMime's fallback charsets would read UTF-8 with a stray byte as windows-1252.
// Everything else stays as it was, for GMime to decode. `charsets` are the ones the message declares.
std::string MendHeaderText(std::string_view raw, const std::vector<std::string>& charsets = {});

// Bytes of unknown charset as UTF-8: as they are when they are UTF-8; else in the first of `charsets`
// they are valid in (labels of US-ASCII, which say nothing of 8-bit bytes, passed over); else, when
// they are UTF-8 but for a stray byte here and there, as UTF-8 with those replaced; else as
// windows-1252.
std::string TextFromBytes(const std::string& bytes, const std::vector<std::string>& charsets);

}  // namespace pw::outlook::sim
