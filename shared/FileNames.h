// Taking file paths apart and making outside text safe as a file name; none of these raises.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Random.h"

namespace pw {

// The longest file name the file system takes, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;
// Room left for the longest ending the system puts after a cleaned name: an extension and
// "_LockToken", "_AttachmentsMerged.pdf", a clash number.
inline constexpr std::size_t kNameEndingReserve = 40;
inline constexpr std::size_t kMaxCleanNameBytes = kMaxFileNameBytes - kNameEndingReserve;

// The path without one trailing "\" or "/".
std::string StripTrailingSlash(std::string_view path);

// The text after the last "\" or "/"; the empty text when there is neither.
std::string GetFileNameFromPath(std::string_view path);

// "." and what follows the last point of the last path element: ".pdf" for report.final.pdf.
// A name without a point, or ending in one, has no extension: the empty text.
std::string GetFileExtension(std::string_view path);

// The folder part of a path, with its trailing separator: /Out/ for /Out/Report and for /Out/Sub/
// gives /Out/; the empty text when there is no separator before the last element.
std::string GetFolderOfPath(std::string_view path);

// The last element of a path, a trailing separator ignored: Sub for both /Out/Sub/ and /Out/Sub.
std::string GetLastPathElement(std::string_view path);

// The text with ":" turned into "-", the characters a file name cannot hold and control characters
// removed, and cut to kMaxCleanNameBytes; an empty result becomes a random six-digit number.
std::string CleanFileName(Random& random, std::string_view text);
// The same cleaning without the random number: the empty text when nothing is left.
std::string StripFileNameChars(std::string_view text);

// Shared by every name cleaner: the text without control characters (C0, DEL and C1).
std::string RemoveControlCharacters(std::string_view text);
// The text cut to at most maxBytes, never inside a UTF-8 character.
std::string CapNameLength(std::string_view text, std::size_t maxBytes = kMaxCleanNameBytes);

}  // namespace pw
