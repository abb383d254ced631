#include "platform/outlook/sim/HtmlSave.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/outlook/sim/FileBytes.h"
#include "platform/outlook/sim/HeaderBlock.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

namespace fs = std::filesystem;

struct FreeDoc {
    void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, FreeDoc>;

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const xmlChar* X(const std::string& text) { return X(text.c_str()); }
std::string S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

void EnsureXml() {
    static std::once_flag started;
    std::call_once(started, [] { xmlInitParser(); });
}

bool IsElement(xmlNodePtr node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && SameName(S(node->name), name);
}

xmlNodePtr ChildElement(xmlNodePtr parent, const char* name) {
    for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
        if (IsElement(child, name)) return child;
    return nullptr;
}

DocPtr ParseBody(const MessageContent& content) {
    if (content.html.empty()) return nullptr;
    // A declared charset overrides what the HTML says of itself; without one the parser follows the
    // HTML's own declaration.
    const char* encoding = content.htmlCharset.empty() ? nullptr : content.htmlCharset.c_str();
    return DocPtr(htmlReadMemory(content.html.data(), static_cast<int>(content.html.size()), nullptr, encoding,
                                 HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

// A document of the item's text, one line of it per line of HTML.
DocPtr TextDocument(const std::string& text) {
    DocPtr doc(htmlNewDocNoDtD(nullptr, nullptr));
    xmlNodePtr html = xmlNewNode(nullptr, X("html"));
    xmlDocSetRootElement(doc.get(), html);
    xmlNodePtr body = xmlNewChild(html, nullptr, X("body"), nullptr);
    xmlNodePtr div = xmlNewChild(body, nullptr, X("div"), nullptr);
    xmlNewProp(div, X("class"), X("PlainText"));
    const std::string lines = ToCrLf(text);
    std::size_t start = 0;
    while (start < lines.size()) {
        auto end = lines.find("\r\n", start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) xmlAddChild(div, xmlNewText(X(lines.substr(start, end - start))));
        xmlAddChild(div, xmlNewNode(nullptr, X("br")));
        start = end + 2;
    }
    return doc;
}

// The document's html, head and body elements, made where the HTML left them out.
struct Skeleton {
    xmlNodePtr html, head, body;
};

Skeleton EnsureSkeleton(xmlDocPtr doc) {
    xmlNodePtr html = xmlDocGetRootElement(doc);
    if (!IsElement(html, "html")) {
        xmlNodePtr wrapper = xmlNewNode(nullptr, X("html"));
        if (html) {
            xmlReplaceNode(html, wrapper);
            xmlAddChild(wrapper, html);
        } else {
            xmlDocSetRootElement(doc, wrapper);
        }
        html = wrapper;
    }
    xmlNodePtr body = ChildElement(html, "body");
    if (!body) body = xmlNewChild(html, nullptr, X("body"), nullptr);
    xmlNodePtr head = ChildElement(html, "head");
    if (!head) {
        head = xmlNewNode(nullptr, X("head"));
        html->children ? xmlAddPrevSibling(html->children, head) : xmlAddChild(html, head);
    }
    return {html, head, body};
}

// Every declaration of a character set goes: the file is written in UTF-8 and declares that alone.
void DropCharsetDeclarations(xmlNodePtr node) {
    for (xmlNodePtr child = node ? node->children : nullptr; child;) {
        xmlNodePtr next = child->next;
        if (IsElement(child, "meta")) {
            xmlChar* equiv = xmlGetProp(child, X("http-equiv"));
            const bool declares = xmlHasProp(child, X("charset")) || SameName(S(equiv), "content-type");
            xmlFree(equiv);
            if (declares) {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            }
        } else {
            DropCharsetDeclarations(child);
        }
        child = next;
    }
}

void InsertHeaderBlock(xmlNodePtr body, const std::vector<HeaderRow>& rows) {
    xmlNodePtr table = xmlNewNode(nullptr, X("table"));
    xmlNewProp(table, X("class"), X("ItemHeader"));
    for (const auto& row : rows) {
        xmlNodePtr tr = xmlNewChild(table, nullptr, X("tr"), nullptr);
        xmlNodePtr label = xmlNewChild(tr, nullptr, X("td"), nullptr);
        xmlNewProp(label, X("valign"), X("top"));
        xmlNodePtr bold = xmlNewChild(label, nullptr, X("b"), nullptr);
        xmlAddChild(bold, xmlNewText(X(row.label + ":")));
        xmlNodePtr value = xmlNewChild(tr, nullptr, X("td"), nullptr);
        xmlAddChild(value, xmlNewText(X(row.value)));
    }
    xmlNodePtr rule = xmlNewNode(nullptr, X("hr"));
    if (body->children) {
        xmlAddPrevSibling(body->children, table);
    } else {
        xmlAddChild(body, table);
    }
    xmlAddNextSibling(table, rule);
}

// "cid:" URLs are %-escaped content ids.
std::string ContentIdOf(const std::string& url) {
    std::string id;
    for (std::size_t i = 4; i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            id += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            id += url[i];
        }
    }
    return id;
}

// The picture file's ending: the attachment's own when it is a plain one, else the type's.
std::string PictureExtension(const AttachmentContent& attachment) {
    const std::string ext = fs::path(attachment.fileName).extension().string();
    const bool plain = ext.size() >= 2 && ext.size() <= 6 &&
                       std::all_of(ext.begin() + 1, ext.end(), [](unsigned char c) { return std::isalnum(c); });
    if (plain) {
        std::string lower = ext;
        for (char& c : lower) c = LowerAscii(c);
        return lower;
    }
    static const std::map<std::string, std::string, NameLess> kByType = {
        {"image/png", ".png"}, {"image/jpeg", ".jpg"}, {"image/gif", ".gif"}, {"image/bmp", ".bmp"},
        {"image/webp", ".webp"}, {"image/svg+xml", ".svg"}};
    auto it = kByType.find(attachment.contentType);
    return it == kByType.end() ? ".dat" : it->second;
}

// Writes the pictures the HTML refers to by content id beside the file, and points the HTML at them.
class PictureFolder {
public:
    PictureFolder(const MessageContent& content, const fs::path& htmlFile)
        : content_(content),
          name_(htmlFile.stem().string() + "_files"),
          folder_(htmlFile.parent_path() / name_) {}

    void Rewrite(xmlNodePtr node) {
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) continue;
            for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
                xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
                const std::string url = S(value);
                xmlFree(value);
                if (url.size() <= 4 || !SameName(url.substr(0, 4), "cid:")) continue;
                if (auto file = FileFor(ContentIdOf(url)); !file.empty())
                    xmlSetProp(node, attr->name, X(name_ + "/" + file));
            }
            Rewrite(node->children);
        }
    }

private:
    // The picture's file name in the folder, written on first use; empty when no attachment has the id.
    std::string FileFor(const std::string& contentId) {
        if (contentId.empty()) return {};
        if (auto it = written_.find(contentId); it != written_.end()) return it->second;
        for (const auto& attachment : content_.attachments) {
            if (attachment.contentId != contentId) continue;
            char stem[16];
            std::snprintf(stem, sizeof stem, "image%03zu", written_.size() + 1);
            const std::string file = stem + PictureExtension(attachment);
            std::error_code error;
            fs::create_directories(folder_, error);
            if (error) throw OperationFailed("Cannot create " + folder_.string() + ": " + error.message());
            WriteFileBytes(folder_ / file, attachment.bytes);
            written_.emplace(contentId, file);
            return file;
        }
        return {};
    }

    const MessageContent& content_;
    std::string name_;
    fs::path folder_;
    std::map<std::string, std::string> written_;
};

}  // namespace

void SaveItemAsHtml(const MessageContent& content, ItemKind kind, const std::string& folderName,
                    const std::string& path) {
    EnsureXml();
    DocPtr doc = ParseBody(content);
    if (!doc) doc = TextDocument(content.body);
    const Skeleton skeleton = EnsureSkeleton(doc.get());
    DropCharsetDeclarations(skeleton.html);
    PictureFolder(content, fs::path(path)).Rewrite(skeleton.body);
    InsertHeaderBlock(skeleton.body, HeaderRows(content, kind, folderName));
    htmlSetMetaEncoding(doc.get(), X("UTF-8"));

    xmlChar* text = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(doc.get(), &text, &size, 0);
    if (!text) throw OperationFailed("Cannot write the item as HTML.");
    std::unique_ptr<xmlChar, decltype(xmlFree)> owned(text, xmlFree);
    WriteFileBytes(fs::path(path), std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
}

}  // namespace pw::outlook::sim
