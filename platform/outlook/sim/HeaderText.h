// Header text as mail programs write it, mended where they broke the rules of encoded words.
#pragma once

#include <string>
#include <string_view>

namespace pw::outlook::sim {

// The header's value with every encoded word ("=?charset?Q?text?=") that holds raw 8-bit bytes
// rewritten as a clean UTF-8 word: the bytes are read in the word's charset, or as windows-1252
// when they are not valid in it. Line folds are undone. Everything else stays as it was, so a
// header decoder reads each word once, in the charset it belongs to.
std::string MendEncodedWords(std::string_view raw);

}  // namespace pw::outlook::sim
