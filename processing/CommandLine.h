// The processing command line: its tokens, the paths of token 1, and what each mode reads from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

struct CommandLine {
    std::vector<std::string> tokens;  // split at every single space, empty ones kept
    std::string path1;                // token 1 decoded; its first CRLF-separated part
    std::string path2;                // its second part when there are exactly two, else empty
};

// The argument text of the executable's argument vector: the arguments joined with single spaces.
// The add-in writes every space of a path as "[WS]", and its launcher splits at every space; an
// argument that holds a space all the same (a path given by a person or a script) is taken whole,
// its spaces written as "[WS]".
std::string ArgumentTextOf(const std::vector<std::string>& arguments);

// Never raises: an empty text gives no tokens and empty paths.
CommandLine ReadCommandLine(std::string_view argumentText);

enum class RunMode { Job, Attach, SingleConversion };

// By the lower-cased extension of path 1's file name: "xml" job, "pdf" attach, anything else single.
RunMode ModeOf(const std::string& path1);

struct JobFlags {
    bool forward = false;
    bool merge = false;
    bool addToExisting = false;
};

// Tokens 2 to 4 as truth values (any non-zero integer is true). A token that is missing reads as 0;
// one that is not a number raises error 13 (or 6 when out of range).
JobFlags ReadJobFlags(const std::vector<std::string>& tokens);

struct SingleConversion {
    std::string destination;  // without extension
    std::int32_t format = 0;  // a Word save-format number
    bool forward = false;
    std::string attachmentFolder;
    // A document marked read-only at the output is replaced all the same (written by automatic
    // export whose folder replaces earlier documents, and only there).
    bool replaceReadOnly = false;
};

// Tokens 2 to 6; a token that is missing or does not read leaves its field as it was. Never raises.
SingleConversion ReadSingleConversion(const std::vector<std::string>& tokens);

}  // namespace pw
