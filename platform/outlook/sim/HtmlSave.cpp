#include "platform/outlook/sim/HtmlSave.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "platform/files/FileErr.h"
#include "platform/outlook/sim/FileBytes.h"
#include "platform/outlook/sim/HeaderBlock.h"
#include "platform/outlook/sim/HtmlDoc.h"
#include "platform/outlook/sim/PlainTextHtml.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

namespace fs = std::filesystem;

// A document of the item's text.
DocPtr TextDocument(const std::string& text) {
    DocPtr doc = NewHtmlDocument();
    xmlAddChild(ChildElement(xmlDocGetRootElement(doc.get()), "body"), PlainTextDiv(text));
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
        // A label never wraps, however long the value beside it ("Subject" above its colon).
        xmlNewProp(label, X("nowrap"), X("nowrap"));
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
        ForEachContentIdReference(node, [this](xmlNodePtr element, xmlAttrPtr attr, const std::string& id) {
            if (auto file = FileFor(id); !file.empty()) xmlSetProp(element, attr->name, X(name_ + "/" + file));
        });
    }

    // A save that failed leaves none of its pictures: the folder goes when this save made it.
    void Discard() noexcept {
        std::error_code ignored;
        if (madeFolder_) {
            fs::remove_all(folder_, ignored);
            return;
        }
        for (const auto& [id, file] : written_) fs::remove(folder_ / file, ignored);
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
            if (fs::create_directories(folder_, error)) madeFolder_ = true;
            if (error) throw files::FileErrFromErrno(error.value(), kOutlookSource, folder_);
            WriteFileBytes(folder_ / file, attachment.bytes);
            written_.emplace(contentId, file);
            return file;
        }
        return {};
    }

    const MessageContent& content_;
    std::string name_;
    fs::path folder_;
    bool madeFolder_ = false;
    std::map<std::string, std::string> written_;
};

}  // namespace

void SaveItemAsHtml(const MessageContent& content, ItemKind kind, const std::string& folderName,
                    const std::string& path) {
    DocPtr doc = ParseHtml(content.html, content.htmlCharset);
    if (!doc) doc = TextDocument(content.body);
    const Skeleton skeleton = EnsureSkeleton(doc.get());
    DropCharsetDeclarations(skeleton.html);
    PictureFolder pictures(content, fs::path(path));
    try {
        pictures.Rewrite(skeleton.body);
        InsertHeaderBlock(skeleton.body, HeaderRows(content, kind, folderName));
        WriteFileBytes(fs::path(path), WriteHtml(doc.get()));
    } catch (...) {
        pictures.Discard();
        throw;
    }
}

}  // namespace pw::outlook::sim
