#include "platform/office/ImportedPage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/MarkupEscape.h"
#include "platform/office/PageEncoding.h"
#include "platform/office/PageScanner.h"
#include "platform/office/PictureScope.h"
#include "platform/office/ScriptAddress.h"
#include "platform/office/StyleAddresses.h"

namespace pw::office {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf8Declaration = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Where the reader may show a picture from the source attributes.
bool ShowsPicture(const PageTag& tag) { return IsOneOf(tag.name, {"img", "image", "input"}); }

bool IsSourceAttribute(std::string_view name) { return IsOneOf(name, {"src", "lowsrc", "dynsrc"}); }

// Addresses of objects the reader or a viewer of the document would load, none of them a picture here.
bool IsObjectAddress(std::string_view name) {
    return IsSourceAttribute(name) ||
           IsOneOf(name, {"data", "code", "codebase", "archive", "classid", "srcset", "poster"});
}

// Where a click leads: a link's address, and where a form's button sends the form.
bool IsClickAddress(std::string_view name) { return IsOneOf(name, {"href", "action", "formaction"}); }

bool HasWord(std::string_view list, std::string_view word) {
    const std::string lower = LowerAscii(list);
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        const bool startsWord = at == 0 || lower[at - 1] == ' ';
        const bool endsWord = at + word.size() == lower.size() || lower[at + word.size()] == ' ';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// A name the reader takes back as it is from the rewritten tag.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == ':' || c == '.';
    });
}

// The tag written anew with these attributes, every value quoted and escaped.
std::string WrittenTag(const PageTag& tag, const std::vector<PageAttribute>& attributes) {
    std::string text = "<" + tag.writtenName;
    for (const PageAttribute& attribute : attributes) {
        if (!IsPlainName(attribute.name)) continue;
        text += " " + attribute.name;
        if (attribute.hasValue) text += "=\"" + MarkupEscaped(attribute.value) + "\"";
    }
    return text + (tag.endsInSlash ? " />" : ">");
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

class Preparation {
public:
    Preparation(std::string text, const fs::path& page) : text_(std::move(text)), scope_(page) {}

    std::string Run(bool declareUtf8) {
        const ScannedPage scanned = ScanPage(text_);
        for (const PageStyleText& style : scanned.styleTexts) {
            const std::string_view css = std::string_view(text_).substr(style.begin, style.end - style.begin);
            const std::string confined = ConfineStyleAddresses(css, scope_, scope_.pageFolder());
            if (confined != css) edits_.push_back({style.begin, style.end, confined});
        }
        for (std::size_t i = 0; i < scanned.tags.size(); ++i) {
            const PageTag& tag = scanned.tags[i];
            if (tag.closing) continue;
            if (tag.name == "meta") {
                // A meta element shows nothing, and a refresh fetches. The office keeps the ones it
                // does not take for the document's properties as comments, and this office ends
                // when it lays out a comment. Only a charset it still has to read stays.
                if (declareUtf8 || !DeclaresCharset(tag)) Remove(tag.begin, tag.end);
            } else if (tag.name == "iframe") {
                Remove(tag.begin, ElementEnd(scanned.tags, i));
            } else if (tag.name == "frame") {
                Remove(tag.begin, tag.end);
            } else if (tag.name == "link") {
                Link(tag);
            } else {
                Confine(tag);
            }
        }
        std::string prepared = declareUtf8 ? std::string(kUtf8Declaration) : std::string();
        return prepared + Applied();
    }

private:
    void Remove(std::size_t begin, std::size_t end) { edits_.push_back({begin, end, {}}); }

    // The end of an inline frame's content: after its end tag, or after its own tag when it has none.
    static std::size_t ElementEnd(const std::vector<PageTag>& tags, std::size_t open) {
        for (std::size_t i = open + 1; i < tags.size(); ++i)
            if (tags[i].closing && tags[i].name == tags[open].name) return tags[i].end;
        return tags[open].end;
    }

    // A style sheet of the page's own folder comes inside the page, its pictures confined; any other
    // link goes. A sheet holding "<" could end the style element it is put in: it goes too.
    void Link(const PageTag& tag) {
        const PageAttribute* rel = tag.Attribute("rel");
        const PageAttribute* href = tag.Attribute("href");
        std::string inlined;
        if (rel && href && HasWord(rel->value, "stylesheet")) {
            if (const auto file = scope_.FileInside(href->value, scope_.pageFolder())) {
                if (const auto css = ReadText(*file); css && css->find('<') == std::string::npos)
                    inlined = "<style type=\"text/css\">" + ConfineStyleAddresses(*css, scope_, file->parent_path()) +
                              "</style>";
            }
        }
        edits_.push_back({tag.begin, tag.end, inlined});
    }

    void Confine(const PageTag& tag) {
        std::vector<PageAttribute> kept;
        bool changed = false;
        for (const PageAttribute& attribute : tag.attributes) {
            const std::string name = LowerAscii(attribute.name);
            std::optional<std::string> value = attribute.value;
            if (name == "style") {
                value = ConfineStyleAddresses(attribute.value, scope_, scope_.pageFolder());
            } else if (name == "background" || (ShowsPicture(tag) && IsSourceAttribute(name))) {
                value = scope_.Admit(attribute.value, scope_.pageFolder());
            } else if (IsObjectAddress(name)) {
                value.reset();
            } else if (IsClickAddress(name) && RunsScript(attribute.value)) {
                // The link goes; what it shows stays as text. A form keeps its fields but sends nothing.
                value.reset();
            }
            changed = changed || value != attribute.value;
            if (value) kept.push_back({attribute.name, *value, attribute.hasValue});
        }
        if (changed) edits_.push_back({tag.begin, tag.end, WrittenTag(tag, kept)});
    }

    // The text with the edits made; an edit inside a removed stretch goes with it.
    std::string Applied() {
        std::sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::string result;
        std::size_t done = 0;
        for (const Edit& edit : edits_) {
            if (edit.begin < done) continue;
            result.append(text_, done, edit.begin - done);
            result += edit.text;
            done = edit.end;
        }
        result.append(text_, done);
        return result;
    }

    const std::string text_;
    const PictureScope scope_;
    std::vector<Edit> edits_;
};

}  // namespace

std::string PrepareImportedPage(std::string_view bytes, const fs::path& page) {
    std::optional<std::string> text = PageTextInUtf8(bytes);
    if (!text) return Preparation(std::string(bytes), page).Run(false);
    return Preparation(std::move(*text), page).Run(true);
}

}  // namespace pw::office
