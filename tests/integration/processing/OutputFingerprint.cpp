#include "OutputFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <iomanip>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/office/Word.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/CompoundFile.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

namespace {

namespace fs = std::filesystem;

std::string Hash(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Part(const std::string& kind, const std::string& name, const std::string& bytes) {
    return kind + " " + name + " " + std::to_string(bytes.size()) + " " + Hash(bytes) + "\n";
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// The lines of a tool's table after its two heading lines.
std::vector<std::vector<std::string>> TableRows(const std::string& listing) {
    std::istringstream in(listing);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int heading = 0; heading < 2 && std::getline(in, line); ++heading) {
    }
    while (std::getline(in, line))
        if (!line.empty()) rows.push_back(Fields(line));
    return rows;
}

std::string Fixed(double value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << value;
    return out.str();
}

std::string PdfFingerprint(const fs::path& pdf) {
    std::string print;
    const std::vector<PdfPage> pages = PdfPageSizes(pdf);
    print += "pages " + std::to_string(pages.size()) + "\n";
    for (const PdfPage& page : pages) print += "page " + Fixed(page.width) + "x" + Fixed(page.height) + "\n";
    // name type... emb sub uni object ID: the subset's random prefix and the object number go.
    for (const auto& row : TableRows(PdfFontListing(pdf))) {
        if (row.size() < 3) continue;
        const std::string& name = row[0];
        print += "font " + name.substr(name.find('+') == 6 ? 7 : 0);
        for (std::size_t i = 1; i + 2 < row.size(); ++i) print += " " + row[i];
        print += "\n";
    }
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const auto& row : TableRows(PdfImageListing(pdf))) {
        if (row.size() < 14) continue;
        print += "image";
        for (const std::size_t i : {0, 2, 3, 4, 5, 6, 7, 8, 12, 13}) print += " " + row[i];
        print += "\n";
    }
    for (const PdfWord& word : PdfWords(pdf))
        print += "word " + Fixed(word.xMin) + " " + Fixed(word.yMin) + " " + Fixed(word.xMax) + " " + Fixed(word.yMax) +
                 " " + word.text + "\n";
    // Every page drawn, pictures and rules included.
    ScopedTempDir drawn;
    const ToolResult drawing = RunTool("pdftoppm", {"-r", "50", pdf.string(), (drawn.path() / "page").string()});
    if (drawing.exitCode != 0) throw std::runtime_error("pdftoppm failed: " + drawing.output);
    for (const std::string& name : FilesIn(drawn.path())) print += Part("drawn", name, ReadAll(drawn.path() / name));
    return print;
}

// `changingEachSave`: members left out. `layoutHints`: text removed from every member, for the
// marks of where the office's layout, which may still be running when it saves, broke the pages.
std::string ZipFingerprint(const fs::path& zip, const std::set<std::string>& changingEachSave,
                           const std::string& layoutHints = {}) {
    if (!ZipIsSound(zip)) throw std::runtime_error("no sound zip package: " + zip.string());
    std::string print;
    for (const std::string& member : ZipEntries(zip)) {
        if (changingEachSave.contains(member)) continue;
        std::string bytes = ZipMember(zip, member);
        if (!layoutHints.empty())
            for (auto at = bytes.find(layoutHints); at != std::string::npos; at = bytes.find(layoutHints, at))
                bytes.erase(at, layoutHints.size());
        print += Part("member", member, bytes);
    }
    return print;
}

template <class T>
T Read(const std::string& bytes, std::size_t offset) {
    if (offset + sizeof(T) > bytes.size()) throw std::runtime_error("Word document cut short");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The document properties in the table stream begin with the save times, the revision count, the
// editing time and the statistics (pages, words, lines), which the office counts from whatever
// layout it has finished when it saves: those bytes are blanked.
void BlankSaveTimeAndStatistics(std::map<std::string, std::string>& streams) {
    const std::string& fib = streams.at("WordDocument");
    const bool tableOne = (Read<std::uint16_t>(fib, 10) & 0x0200) != 0;
    std::string& table = streams.at(tableOne ? "1Table" : "0Table");
    // The FIB: 32 bytes, then counted arrays of 16-bit and 32-bit values, then the offset and length
    // pairs, of which the 32nd locates the document properties.
    std::size_t at = 32;
    at += 2 + 2 * std::size_t{Read<std::uint16_t>(fib, at)};
    at += 2 + 4 * std::size_t{Read<std::uint16_t>(fib, at)};
    const std::size_t pairs = at + 2;
    const auto dop = Read<std::uint32_t>(fib, pairs + 31 * 8);
    constexpr std::size_t kFirst = 20, kEnd = 86;
    if (Read<std::uint32_t>(fib, pairs + 31 * 8 + 4) < kEnd || dop + kEnd > table.size())
        throw std::runtime_error("no document properties in the Word document");
    std::fill(table.begin() + dop + kFirst, table.begin() + dop + kEnd, '\0');
}

std::string DocFingerprint(const fs::path& doc) {
    std::map<std::string, std::string> streams = CompoundFileStreams(doc);
    BlankSaveTimeAndStatistics(streams);
    std::string print;
    for (const auto& [name, bytes] : streams) {
        // The two property sets hold the save time and the statistics as well.
        if (name == "\x05SummaryInformation" || name == "\x05DocumentSummaryInformation") continue;
        std::string printable;
        for (const char c : name) printable += static_cast<unsigned char>(c) < 0x20 ? "\\" + std::to_string(c) : std::string(1, c);
        print += Part("stream", printable, bytes);
    }
    return print;
}

// The text without the lines that carry the save time.
std::string WithoutSaveTime(const std::string& text, const std::regex& saveTime) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (!std::regex_search(line, saveTime)) kept += line + "\n";
    return kept;
}

std::string HtmlFingerprint(const fs::path& file) {
    return Part("page", "text", WithoutSaveTime(ReadAll(file), std::regex(R"re(<meta name="(changed|created)")re")));
}

std::string WebArchiveFingerprint(const fs::path& file) {
    std::string text = ReadAll(file);
    std::smatch boundary;
    if (!std::regex_search(text, boundary, std::regex(R"re(boundary="([^"]+)")re")))
        throw std::runtime_error("no boundary in " + file.string());
    const std::string random = boundary[1];
    for (auto at = text.find(random); at != std::string::npos; at = text.find(random, at)) text.replace(at, random.size(), "BOUNDARY");
    return Part("archive", "text", WithoutSaveTime(text, std::regex(R"re(<meta name=3D"(changed|created)")re")));
}

// Removes every group that starts with `opening`, nested groups included.
std::string WithoutGroups(std::string text, const std::string& opening) {
    for (auto at = text.find(opening); at != std::string::npos; at = text.find(opening, at)) {
        int depth = 0;
        std::size_t end = at;
        for (; end < text.size(); ++end) {
            if (text[end] == '\\') {
                ++end;  // an escaped brace is text
            } else if (text[end] == '{') {
                ++depth;
            } else if (text[end] == '}' && --depth == 0) {
                break;
            }
        }
        text.erase(at, end + 1 - at);
    }
    return text;
}

// Control words that number an entry of those tables ("\\f3", "\\cf17").
bool RefersIntoATable(std::string_view word) {
    static const std::set<std::string_view> kWords{"f",      "af",      "cf",      "cb",      "s",       "cs",
                                                   "ds",     "ts",      "sbasedon", "snext",  "slink",   "highlight",
                                                   "chcbpat", "clcbpat", "clcfpat", "brdrcf", "cbpat",   "cfpat",
                                                   "ulc",    "ls",      "ilvl",    "listid"};
    return kWords.contains(word);
}

// The office writes its font, colour, style and list tables in an order of its own each time: they
// go, and so do the numbers that refer into them; the information group holds the save time.
std::string RtfFingerprint(const fs::path& file) {
    std::string text = ReadAll(file);
    if (text.rfind("{\\rtf", 0) != 0) throw std::runtime_error("no RTF: " + file.string());
    for (const char* table : {"{\\fonttbl", "{\\colortbl", "{\\stylesheet", "{\\info", "{\\*\\listtable",
                              "{\\*\\listoverridetable", "{\\*\\rsidtbl", "{\\*\\generator"})
        text = WithoutGroups(text, table);
    std::string kept;
    kept.reserve(text.size());
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        if (text[at] == '\\') {
            while (end < text.size() && isLetter(text[end])) ++end;
            const std::string_view word(text.data() + at + 1, end - at - 1);
            std::size_t number = end < text.size() && text[end] == '-' ? end + 1 : end;
            const std::size_t digits = number;
            while (number < text.size() && isDigit(text[number])) ++number;
            if (number > digits && RefersIntoATable(word)) {
                at = number < text.size() && text[number] == ' ' ? number + 1 : number;
                continue;
            }
            if (end == at + 1 && end < text.size()) ++end;  // an escaped character
        }
        kept.append(text, at, end - at);
        at = end;
    }
    return Part("rtf", "text", kept);
}

}  // namespace

std::string OutputFingerprint(int format, const fs::path& file) {
    switch (format) {
    case word::wdFormatPDF: return PdfFingerprint(file);
    case word::wdFormatXPS: return ZipFingerprint(file, {});
    case word::wdFormatDocumentDefault: return ZipFingerprint(file, {"docProps/core.xml", "docProps/app.xml"});
    case word::wdFormatOpenDocumentText:
        return ZipFingerprint(file, {"meta.xml", "settings.xml"}, "<text:soft-page-break/>");
    case word::wdFormatDocument97: return DocFingerprint(file);
    case word::wdFormatRTF: return RtfFingerprint(file);
    case word::wdFormatFilteredHTML: return HtmlFingerprint(file);
    case word::wdFormatWebArchive: return WebArchiveFingerprint(file);
    default: throw std::runtime_error("no fingerprint for format " + std::to_string(format));
    }
}

}  // namespace pw::test
