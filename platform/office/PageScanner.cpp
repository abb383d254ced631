#include "platform/office/PageScanner.h"

#include "platform/core/AsciiText.h"
#include "platform/office/PageEntities.h"

namespace pw::office {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsSpace(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0d); }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsPrintable(char c) { return static_cast<unsigned char>(c) >= 32 && c != 127; }

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The text of a tag after its name, up to its ">", as the reader collects it: references decoded, and
// "\" written before every "\" of the page and before a decoded quote, space or "\", which therefore
// neither ends nor opens anything. A quote opens a value only after "=".
struct TagBody {
    std::string token;
    std::size_t end = npos;  // just after the ">"; npos when the page ends first
};

TagBody ReadTagBody(std::string_view page, std::size_t from) {
    TagBody body;
    bool afterEquals = false;
    char quote = 0;
    for (std::size_t i = from; i < page.size();) {
        const char c = page[i];
        switch (c) {
        case '&': {
            afterEquals = false;
            const TagEntity entity = DecodeTagEntity(page, i);
            if (entity.kind == TagEntity::Kind::Unfinished) return body;
            if (entity.kind == TagEntity::Kind::Text) {
                body.token += '&';
            } else {
                const std::string& text = entity.text;
                if (text == "\\" || text == "'" || text == "\"" || text == " ") body.token += '\\';
                body.token += text;
            }
            i += entity.length;
            continue;
        }
        case '=':
            if (!quote) afterEquals = true;
            body.token += c;
            break;
        case '\\':
            body.token += "\\\\";
            break;
        case '"':
        case '\'':
            if (afterEquals)
                quote = c;
            else if (quote == c)
                quote = 0;
            afterEquals = false;
            body.token += c;
            break;
        case '\t':
        case '\v':
        case '\f':
            body.token += ' ';
            break;
        case ' ':
        case '\r':
        case '\n':
            body.token += c;
            break;
        default:
            afterEquals = false;
            if (c == '>' && !quote) {
                body.end = i + 1;
                return body;
            }
            body.token += c;
        }
        ++i;
    }
    return body;
}

// A value in quotes: "\" takes the next character as it is, line breaks are dropped.
std::size_t ReadQuotedValue(std::string_view token, std::size_t i, std::string& value) {
    const char end = token[i++];
    bool escaped = false;
    while (i < token.size()) {
        const bool wasEscaped = escaped;
        escaped = false;
        const char c = token[i];
        if (c == '\r' || c == '\n') {
        } else if (c == '\\' && !wasEscaped) {
            escaped = true;
        } else if (c == end && !wasEscaped) {
            return i + 1;
        } else {
            value += c;
        }
        ++i;
    }
    return i;
}

// A value without quotes ends at an unescaped space or any other blank or unprintable character.
std::size_t ReadBareValue(std::string_view token, std::size_t i, std::string& value) {
    bool escaped = false;
    for (; i < token.size(); ++i) {
        const bool wasEscaped = escaped;
        escaped = false;
        const char c = token[i];
        if (c == '\\' && !wasEscaped) {
            escaped = true;
        } else if ((c == ' ' && !wasEscaped) || c == '\t' || c == '\r' || c == '\n' || !IsPrintable(c)) {
            break;
        } else {
            value += c;
        }
    }
    return i;
}

// An attribute starts at a letter and its name runs to "=" or a blank; anything else between
// attributes is passed over.
std::vector<PageAttribute> ParseAttributes(std::string_view token) {
    std::vector<PageAttribute> attributes;
    for (std::size_t i = 0; i < token.size();) {
        if (!IsAlpha(token[i])) {
            ++i;
            continue;
        }
        PageAttribute attribute;
        const std::size_t start = i;
        while (i < token.size() && token[i] != '=' && IsPrintable(token[i]) && !IsSpace(token[i])) ++i;
        attribute.name = std::string(token.substr(start, i - start));
        while (i < token.size() && (!IsPrintable(token[i]) || IsSpace(token[i]))) ++i;
        if (i < token.size() && token[i] == '=') {
            attribute.hasValue = true;
            ++i;
            while (i < token.size() && (!IsPrintable(token[i]) || token[i] == ' ' || token[i] == '\t' ||
                                        token[i] == '\r' || token[i] == '\n'))
                ++i;
            if (i < token.size())
                i = token[i] == '"' || token[i] == '\''
                        ? ReadQuotedValue(token, i, attribute.value)
                        : ReadBareValue(token, i, attribute.value);
        }
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// The last two characters of the text a comment has collected so far.
class Tail {
public:
    explicit Tail(std::string_view start) {
        for (char c : start) Push(c);
    }
    void Push(char c) {
        before_ = last_;
        last_ = c;
    }
    bool EndsInTwoDashes() const { return before_ == '-' && last_ == '-'; }

private:
    char before_ = 0;
    char last_ = 0;
};

// Just after a comment that starts with `name` ("!--..."); `from` is past the blanks after the name.
// npos when the page holds no ">" from there: then the "<" was text.
std::size_t CommentEnd(std::string_view page, std::string_view name, std::size_t from) {
    Tail tail(name);
    if (from < page.size() && page[from] != '>') tail.Push(' ');
    std::size_t firstClose = npos;
    for (std::size_t i = from; i < page.size(); ++i) {
        if (page[i] == '>') {
            if (tail.EndsInTwoDashes()) return i + 1;
            if (firstClose == npos) firstClose = i;
        }
        tail.Push(page[i]);
    }
    return firstClose == npos ? npos : firstClose + 1;
}

// What follows a "<" in script or style text: "/" or "!" and a run of letters and "-", lower case.
struct RawMark {
    bool closing = false;
    std::string word;
    std::size_t next = 0;
};

RawMark ReadRawMark(std::string_view page, std::size_t at) {
    RawMark mark;
    std::size_t i = at + 1;
    if (i < page.size() && page[i] == '/') {
        mark.closing = true;
        ++i;
    } else if (i < page.size() && page[i] == '!') {
        mark.word += '!';
        ++i;
    }
    for (; i < page.size() && (IsAlpha(page[i]) || page[i] == '-'); ++i) mark.word += page[i];
    mark.word = LowerAscii(mark.word);
    mark.next = i;
    return mark;
}

// Where script text ends: at the "<" of "</script", which does not count inside a comment.
std::size_t ScriptEnd(std::string_view page, std::size_t from) {
    bool inComment = false;
    for (std::size_t i = from; i < page.size();) {
        if (page[i] == '<') {
            const RawMark mark = ReadRawMark(page, i);
            if (!inComment) {
                if (StartsWith(mark.word, "!--"))
                    inComment = true;
                else if (mark.closing && mark.word == "script")
                    return i;
            }
            if (inComment && mark.next < page.size() && page[mark.next] == '>' && mark.word.size() >= 2 &&
                mark.word.ends_with("--"))
                inComment = false;
            i = mark.next;
        } else if (page[i] == '-' && inComment) {
            std::size_t k = i + 1;
            while (k < page.size() && page[k] == '-') ++k;
            if (k < page.size() && page[k] == '>' && k - i >= 2) inComment = false;
            i = k;
        } else {
            ++i;
        }
    }
    return page.size();
}

// Where style text ends: at the "<" of "</style", "</head" or "<body".
std::size_t StyleEnd(std::string_view page, std::size_t from) {
    for (std::size_t i = page.find('<', from); i != npos; i = page.find('<', i)) {
        const RawMark mark = ReadRawMark(page, i);
        if (mark.closing ? mark.word == "style" || mark.word == "head" : mark.word == "body") return i;
        i = mark.next;
    }
    return page.size();
}

}  // namespace

const PageAttribute* PageTag::Attribute(std::string_view lowerName) const {
    for (const PageAttribute& attribute : attributes)
        if (LowerAscii(attribute.name) == lowerName) return &attribute;
    return nullptr;
}

ScannedPage ScanPage(std::string_view page) {
    ScannedPage scanned;
    enum class Raw { None, Script, Style } raw = Raw::None;
    bool inTextArea = false;
    for (std::size_t pos = 0; pos < page.size();) {
        if (raw == Raw::Script) {
            pos = ScriptEnd(page, pos);
            raw = Raw::None;
            continue;
        }
        if (raw == Raw::Style) {
            const std::size_t end = StyleEnd(page, pos);
            scanned.styleTexts.push_back({pos, end});
            pos = end;
            raw = Raw::None;
            continue;
        }
        const std::size_t open = page.find('<', pos);
        if (open == npos) break;
        std::size_t q = open + 1;
        const bool closing = q < page.size() && page[q] == '/';
        if (closing) ++q;

        if (q < page.size() && (IsAlpha(page[q]) || page[q] == '!')) {
            std::size_t r = q + 1;
            while (r < page.size() && page[r] != '>' && page[r] != '/' && !IsSpace(page[r])) ++r;
            const std::string_view name = page.substr(q, r - q);
            std::size_t s = r;
            while (s < page.size() && IsSpace(page[s])) ++s;
            if (!closing && StartsWith(name, "!--")) {
                const std::size_t end = CommentEnd(page, name, s);
                pos = end == npos ? open + 1 : end;
                continue;
            }
            TagBody body;
            if (s < page.size() && page[s] == '>')
                body.end = s + 1;
            else
                body = ReadTagBody(page, s);
            if (body.end == npos) {  // the page ends inside the tag: its "<" is text
                pos = open + 1;
                continue;
            }
            PageTag tag;
            tag.begin = open;
            tag.end = body.end;
            tag.writtenName = std::string(name);
            tag.name = LowerAscii(name);
            tag.closing = closing;
            tag.endsInSlash = !body.token.empty() && body.token.back() == '/';
            tag.attributes = ParseAttributes(body.token);
            pos = tag.end;
            if (!closing && tag.name == "script" && !inTextArea) raw = Raw::Script;
            if (!closing && tag.name == "style") raw = Raw::Style;
            if (tag.name == "textarea") inTextArea = !closing;
            scanned.tags.push_back(std::move(tag));
        } else if (closing) {  // "</" without a name: dropped up to its ">"
            const TagBody body = ReadTagBody(page, q);
            pos = body.end == npos ? open + 1 : body.end;
        } else if (q < page.size() && page[q] == '%') {
            const std::size_t end = page.find("%>", q);
            pos = end == npos ? q + 1 : end + 2;
        } else {
            pos = open + 1;
        }
    }
    return scanned;
}

}  // namespace pw::office
