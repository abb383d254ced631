#include "platform/outlook/sim/Uuencoded.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/outlook/sim/Mime.h"

namespace pw::outlook::sim {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The file name of a "begin" line: "begin", a mode of three or four octal digits, a name.
std::optional<std::string> BeginName(std::string_view line) {
    line = WithoutTrailingBlanks(line);
    if (!line.starts_with("begin ")) return std::nullopt;
    line.remove_prefix(6);
    const auto modeEnd = line.find(' ');
    if (modeEnd == std::string_view::npos || modeEnd < 3 || modeEnd > 4 ||
        !std::all_of(line.begin(), line.begin() + modeEnd, [](char c) { return c >= '0' && c <= '7'; }))
        return std::nullopt;
    std::string_view name = line.substr(modeEnd + 1);
    // The line may name a path on the sender's machine.
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::string(name);
}

// A line of uuencode: a length character, then four characters for every three bytes of that length
// (encoders may drop trailing blanks or add a check character). An empty line carries nothing.
bool IsUuLine(std::string_view line) {
    line = WithoutTrailingBlanks(line);
    if (line.empty()) return true;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '`'; })) return false;
    const std::size_t bytes = (line.front() - ' ') & 0x3F;
    const std::size_t full = (bytes + 2) / 3 * 4;
    const std::size_t least = (bytes * 4 + 2) / 3;
    return line.size() - 1 >= least && line.size() - 1 <= full + 1;
}

std::string Decoded(std::string_view lines) {
    std::string bytes(lines.size(), '\0');
    int state = GMIME_UUDECODE_STATE_BEGIN;
    guint32 save = 0;
    const std::size_t length =
        g_mime_encoding_uudecode_step(reinterpret_cast<const unsigned char*>(lines.data()), lines.size(),
                                      reinterpret_cast<unsigned char*>(bytes.data()), &state, &save);
    bytes.resize(length);
    return bytes;
}

struct Line {
    std::size_t start;
    std::size_t next;  // where the following line starts
    std::string_view text;  // without its line end
};

std::vector<Line> Lines(const std::string& text) {
    std::vector<Line> lines;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        lines.push_back({start, next, std::string_view(text).substr(start, end - start)});
        start = next;
    }
    return lines;
}

}  // namespace

TextWithFiles TakeUuencodedFiles(const std::string& text) {
    TextWithFiles result;
    if (text.find("begin ") == std::string::npos) {
        result.text = text;
        return result;
    }
    EnsureMime();
    const std::vector<Line> lines = Lines(text);
    std::size_t kept = 0;  // the text up to here is in the result
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = BeginName(lines[i].text);
        if (!name) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && WithoutTrailingBlanks(lines[end].text) != "end" && IsUuLine(lines[end].text)) ++end;
        if (end == lines.size() || WithoutTrailingBlanks(lines[end].text) != "end") continue;
        result.text.append(text, kept, lines[i].start - kept);
        const std::size_t dataStart = lines[i].next;
        result.files.push_back({*name, Decoded(std::string_view(text).substr(dataStart, lines[end].next - dataStart))});
        kept = lines[end].next;
        i = end;
    }
    result.text.append(text, kept, std::string::npos);
    return result;
}

}  // namespace pw::outlook::sim
