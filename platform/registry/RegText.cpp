#include "platform/registry/RegText.h"

#include <cstdio>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/core/Unicode.h"

namespace pw::registry {

namespace {

// A line that stops the parse; caught once at the top.
struct BadLine {
    std::string problem;
};

constexpr std::size_t kHexLineWidth = 80;

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && LowerAscii(s.substr(0, prefix.size())) == LowerAscii(prefix);
}

// 1 to `maxDigits` hex digits, nothing else.
std::optional<DWORD> ParseHexNumber(std::string_view s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    DWORD value = 0;
    for (const char c : s) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<DWORD>(digit);
    }
    return value;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + '"';
}

// A quoted text starting at s[pos]; pos moves past the closing quote.
std::string Unquote(std::string_view s, std::size_t& pos) {
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        const char c = s[pos];
        if (c == '"') {
            ++pos;
            if (!IsValidUtf8(out)) throw BadLine{"text that is not UTF-8"};
            return out;
        }
        if (c == '\\') {
            if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"'))
                throw BadLine{"a backslash that is neither \\\\ nor \\\""};
            ++pos;
        }
        out += s[pos];
    }
    throw BadLine{"a quote that is not closed"};
}

// The text of a REG_SZ value when a quoted line carries its bytes unchanged.
std::optional<std::string> QuotableText(const std::vector<std::uint8_t>& data) {
    if (data.size() % 2 != 0) return std::nullopt;
    const std::u16string units = Utf16FromLeBytes(data.data(), data.size());
    for (const char16_t unit : units) {
        if (unit < 0x20) return std::nullopt;
    }
    if (!IsValidUtf16(units)) return std::nullopt;
    return Utf16ToUtf8(units);
}

// `column` is where the data start on their line, after the value's name.
std::string FormatHex(std::string prefix, const std::vector<std::uint8_t>& data, std::size_t column) {
    std::string out = std::move(prefix);
    std::size_t lineLength = column + out.size();
    for (std::size_t i = 0; i < data.size(); ++i) {
        char byte[3];
        std::snprintf(byte, sizeof byte, "%02x", data[i]);
        if (i > 0) {
            out += ',';
            ++lineLength;
            // Room for the byte, its comma and the continuation mark.
            if (lineLength + 4 > kHexLineWidth) {
                out += "\\\n  ";
                lineLength = 2;
            }
        }
        out += byte;
        lineLength += 2;
    }
    return out;
}

std::string FormatData(const Value& value, std::size_t column) {
    if (value.type == REG_SZ) {
        if (auto text = QuotableText(value.data)) return Quote(*text);
    }
    if (value.type == REG_DWORD && value.data.size() == 4) {
        const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                             (static_cast<DWORD>(value.data[3]) << 24);
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", number);
        return text;
    }
    if (value.type == REG_BINARY) return FormatHex("hex:", value.data, column);
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
    return FormatHex(prefix, value.data, column);
}

std::vector<std::uint8_t> ParseHexBytes(std::string_view list) {
    std::vector<std::uint8_t> bytes;
    if (TrimBlanks(list).empty()) return bytes;
    for (std::size_t start = 0;;) {
        const auto comma = list.find(',', start);
        const auto byte = ParseHexNumber(TrimBlanks(list.substr(start, comma - start)), 2);
        if (!byte) throw BadLine{"a hex byte list that is not two-digit hex numbers separated by commas"};
        bytes.push_back(static_cast<std::uint8_t>(*byte));
        if (comma == std::string_view::npos) return bytes;
        start = comma + 1;
    }
}

class Parser {
public:
    explicit Parser(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        for (std::size_t start = 0; start <= text.size();) {
            auto end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            auto line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(line);
            start = end + 1;
        }
    }

    ParsedHive Parse() {
        ParsedHive result;
        try {
            bool sawHeader = false;
            for (next_ = 0; next_ < lines_.size();) {
                const auto line = TrimBlanks(lines_[next_++]);
                if (!sawHeader) {
                    if (line.empty() && OnlyBlankLinesFrom(next_ - 1)) break;
                    if (line != kRegTextHeader) throw BadLine{"the first line is not the registry editor's header"};
                    sawHeader = true;
                    continue;
                }
                if (line.empty() || line.front() == ';') continue;
                if (line.front() == '[') {
                    Section(line);
                } else if (line.front() == '"' || line.front() == '@') {
                    ValueLine(line);
                } else {
                    throw BadLine{"a line that is neither a [key] nor a \"name\"=value"};
                }
            }
            result.hive = std::move(hive_);
        } catch (const BadLine& bad) {
            // next_ has moved past the line at fault, so it is that line's number counted from 1.
            result.line = lineOfError_ ? lineOfError_ : next_;
            result.problem = bad.problem;
        }
        return result;
    }

private:
    bool OnlyBlankLinesFrom(std::size_t index) const {
        for (std::size_t i = index; i < lines_.size(); ++i) {
            if (!TrimBlanks(lines_[i]).empty()) return false;
        }
        return true;
    }

    void Section(std::string_view line) {
        if (line.back() != ']') throw BadLine{"a [key] line without its closing bracket"};
        const auto path = line.substr(1, line.size() - 2);
        if (!path.empty() && path.front() == '-') throw BadLine{"a key deletion, which a hive file cannot hold"};
        const auto root = RootOfPath(path);
        if (!root) throw BadLine{"a key outside the known roots"};
        const auto slash = path.find('\\');
        const auto below = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && below.empty()) throw BadLine{"a key path ending in a backslash"};
        if (KeyDepth(path) > kMaxKeyDepth)
            throw BadLine{"a key more than " + std::to_string(kMaxKeyDepth) + " levels deep"};
        if (!IsValidSubKey(below)) throw BadLine{"a key path with an empty or unreadable name"};
        current_ = std::string(RootName(*root));
        if (!below.empty()) current_ += "\\" + std::string(below);
        hive_.Create(current_);
    }

    void ValueLine(std::string_view line) {
        lineOfError_ = next_;  // a continued value counts as its first line
        if (current_.empty()) throw BadLine{"a value before the first [key]"};
        std::size_t pos = 0;
        std::string name;
        if (line.front() == '@') {
            pos = 1;
        } else {
            name = Unquote(line, pos);
            if (!IsValidName(name)) throw BadLine{"a value name with control characters"};
        }
        auto rest = TrimBlanks(line.substr(pos));
        if (rest.empty() || rest.front() != '=') throw BadLine{"a value name not followed by ="};
        rest = TrimBlanks(rest.substr(1));

        DWORD type = REG_SZ;
        std::vector<std::uint8_t> data;
        if (!rest.empty() && rest.front() == '"') {
            std::size_t end = 0;
            const std::string text = Unquote(rest, end);
            if (!TrimBlanks(rest.substr(end)).empty()) throw BadLine{"text after the closing quote"};
            data = Utf16LeBytes(Utf8ToUtf16(text));
        } else if (StartsWithNoCase(rest, "dword:")) {
            const auto number = ParseHexNumber(rest.substr(6), 8);
            if (!number) throw BadLine{"a dword that is not one to eight hex digits"};
            type = REG_DWORD;
            for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(*number >> shift));
        } else if (StartsWithNoCase(rest, "hex")) {
            std::string list = HexContinued(rest);
            std::string_view hex = list;
            hex.remove_prefix(3);
            type = REG_BINARY;
            if (!hex.empty() && hex.front() == '(') {
                const auto close = hex.find(')');
                const auto number =
                    close == std::string_view::npos ? std::nullopt : ParseHexNumber(hex.substr(1, close - 1), 8);
                if (!number) throw BadLine{"a hex(type) whose type is not a hex number"};
                type = *number;
                hex.remove_prefix(close + 1);
            }
            if (hex.empty() || hex.front() != ':') throw BadLine{"hex data without its colon"};
            data = ParseHexBytes(hex.substr(1));
        } else if (rest == "-") {
            throw BadLine{"a value deletion, which a hive file cannot hold"};
        } else {
            throw BadLine{"data that is neither \"text\", dword: nor hex:"};
        }
        hive_.SetValue(current_, name, type, std::move(data));
        lineOfError_ = 0;
    }

    // Joins a hex list continued over several lines with a trailing backslash.
    std::string HexContinued(std::string_view first) {
        std::string list(first);
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            if (next_ >= lines_.size()) throw BadLine{"a hex list continued past the end of the file"};
            list += TrimBlanks(lines_[next_++]);
            list = std::string(TrimBlanks(list));
        }
        return list;
    }

    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    std::size_t lineOfError_ = 0;  // while a value is read: its first line
    std::string current_;
    Hive hive_;
};

}  // namespace

ParsedHive ParseRegText(std::string_view text) { return Parser(text).Parse(); }

std::string FormatRegText(const Hive& hive) {
    std::string out(kRegTextHeader);
    out += "\n\n";
    for (const Key& key : hive.keys()) {
        const bool isRoot = key.parent() == Key::kNoParent;
        if (isRoot && key.values().empty()) continue;
        out += "[" + hive.PathOf(key) + "]\n";
        for (const Value& value : key.values()) {
            const std::string name = (value.name.empty() ? std::string("@") : Quote(value.name)) + "=";
            out += name + FormatData(value, name.size()) + "\n";
        }
        out += "\n";
    }
    return out;
}

}  // namespace pw::registry
