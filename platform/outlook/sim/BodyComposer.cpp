/*
 * Builds one HTML document from body sections in their order. Each section becomes a div appended
 * to the new document's body: text through PlainTextDiv, an HTML part through the children of its
 * parsed body, and a picture through an img that points at its content id. WriteHtml then
 * serialises the whole document.
 */
#include "platform/outlook/sim/BodyComposer.h"

#include "platform/outlook/sim/HtmlDoc.h"
#include "platform/outlook/sim/PlainTextHtml.h"

namespace pw::outlook::sim {

namespace {

// What the part's body element holds, copied into `doc` inside one div.
xmlNodePtr HtmlPart(const BodySection& section, xmlDocPtr doc) {
    // A part that fails to parse or has no root gives no node and is skipped. Without a body
    // element, the root's own children are copied.
    DocPtr part = ParseHtml(section.content, section.charset);
    xmlNodePtr root = part ? xmlDocGetRootElement(part.get()) : nullptr;
    if (!root) return nullptr;
    xmlNodePtr from = ChildElement(root, "body");
    if (!from) from = root;
    xmlNodePtr div = xmlNewNode(nullptr, X("div"));
    // The children are deep-copied into doc (flag 1) because part is freed when this function
    // returns.
    for (xmlNodePtr child = from->children; child; child = child->next) xmlAddChild(div, xmlDocCopyNode(child, doc, 1));
    return div;
}

xmlNodePtr Picture(const BodySection& section) {
    xmlNodePtr div = xmlNewNode(nullptr, X("div"));
    xmlNodePtr img = xmlNewChild(div, nullptr, X("img"), nullptr);
    // The src is the content-id URL made from the section's id, so the image refers to its
    // attachment.
    xmlNewProp(img, X("src"), X(ContentIdUrl(section.content)));
    return div;
}

}  // namespace

std::string ComposeBodyHtml(const std::vector<BodySection>& sections) {
    DocPtr doc = NewHtmlDocument();
    xmlNodePtr body = ChildElement(xmlDocGetRootElement(doc.get()), "body");
    for (const auto& section : sections) {
        xmlNodePtr node = nullptr;
        switch (section.kind) {
            case BodySection::Kind::Text: node = PlainTextDiv(section.content); break;
            case BodySection::Kind::Html: node = HtmlPart(section, doc.get()); break;
            case BodySection::Kind::Picture: node = Picture(section); break;
        }
        // A null node, from an HTML part that did not parse, adds nothing.
        if (node) xmlAddChild(body, node);
    }
    return WriteHtml(doc.get());
}

}  // namespace pw::outlook::sim
