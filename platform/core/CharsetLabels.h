// Charset labels as mail and web pages write them ("koi8_r", "x-sjis", "ks_c_5601-1987"), read by
// the Encoding Standard's table of labels, the one browsers and mail readers share.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The name this machine's converters (iconv, GMime) know the labelled charset by: for a label of
// the table, its encoding's ("koi8_r" -> "KOI8-R"); any other label as it is written. Letter case
// and blanks around the label do not matter. Where the table and mail readers part, they win:
// - ISO-8859-1 and US-ASCII labels name windows-1252, as in the table: mail programs label
//   Windows text so, and readers show it so.
// - The ISO-2022-KR and ISO-2022-CN labels, which the table sends to its "replacement" encoding,
//   name their own encodings: they are mail charsets (RFC 1557, RFC 1922), read before any markup
//   in them is, so that no markup can hide in their shifts; likewise "hz-gb-2312" (RFC 1843).
// - "x-user-defined" names windows-1252, as the table's own reading of a page's declaration does.
// - The table's GBK, Big5, Shift_JIS and EUC-KR are the supersets Windows writes under those
//   labels: GB18030, Big5 (the plane iconv reads whole), CP932 and CP949.
std::string CharsetName(std::string_view label);

// The label names US-ASCII: it says nothing of the charset of 8-bit bytes beside it.
bool IsAsciiLabel(std::string_view label);

// Names this machine's converters share, as CharsetName gives them.
inline constexpr std::string_view kUtf8Name = "UTF-8";
inline constexpr std::string_view kWindows1252Name = "WINDOWS-1252";
inline constexpr std::string_view kHzName = "HZ-GB-2312";
inline constexpr std::string_view kReplacementName = "replacement";  // nothing of its text can be read

}  // namespace pw
