// Files that old mail programs write into plain text with uuencode ("begin 644 name" ... "end").
#pragma once

#include <string>
#include <vector>

namespace pw::outlook::sim {

struct UuencodedFile {
    std::string fileName;  // as the "begin" line names it, without a folder; empty when it names none
    std::string bytes;
};

struct TextWithFiles {
    std::string text;  // the text without the blocks
    std::vector<UuencodedFile> files;  // in the order they stood
};

// Takes each uuencoded block out of the text, as Outlook does, and gives the files they hold. A
// block is a line "begin <mode> <name>", lines of uuencode, and a line "end"; anything else (a
// "begin" line of prose, a block without its end) stays text.
TextWithFiles TakeUuencodedFiles(const std::string& text);

}  // namespace pw::outlook::sim
