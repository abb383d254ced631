#include "platform/outlook/sim/HtmlDoc.h"

#include <libxml/HTMLtree.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdio>
#include <mutex>

#include "platform/core/AsciiText.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

void EnsureXml() {
    static std::once_flag started;
    std::call_once(started, [] { xmlInitParser(); });
}

// "cid:" URLs are %-escaped content ids.
std::string ContentIdOf(const std::string& url) {
    return PercentDecoded(std::string_view(url).substr(4));
}

// libxml2 stops reading a page more than 256 elements deep and drops the rest of it. Mail that
// leaves each paragraph's font open gets that deep, and so does a digest of such mails. Below this
// depth an element is left out but for its content, which goes into the deepest element: the text
// and its line breaks and pictures stay, a block starts a line of its own, only the formatting of
// that stretch goes.
constexpr int kDeepestNesting = 200;

struct NestingGuard {
    // Elements left out that the page has not closed yet: always the innermost ones it has open,
    // so their ends come first.
    int leftOutOpen = 0;
};

NestingGuard& GuardOf(void* context) {
    return *static_cast<NestingGuard*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

// An element that holds no content but is content itself: a line break, a picture, a rule.
bool IsVoid(const htmlElemDesc* description) { return description && description->empty; }

bool IsBlock(const htmlElemDesc* description) { return description && !description->isinline; }

// A block left out starts a new line, unless the line is new already.
void BreakLine(htmlParserCtxtPtr ctxt) {
    xmlNodePtr last = ctxt->node ? ctxt->node->last : nullptr;
    if (!last || IsElement(last, "br")) return;
    xmlAddChild(ctxt->node, xmlNewDocNode(ctxt->myDoc, nullptr, X("br"), nullptr));
}

void StartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
    auto* ctxt = static_cast<htmlParserCtxtPtr>(context);
    if (ctxt->nodeNr < kDeepestNesting) {
        xmlSAX2StartElement(context, name, attributes);
        return;
    }
    const htmlElemDesc* description = htmlTagLookup(name);
    if (IsVoid(description)) {
        xmlSAX2StartElement(context, name, attributes);
        nodePop(ctxt);
    } else if (IsBlock(description)) {
        BreakLine(ctxt);
    }
    ++GuardOf(context).leftOutOpen;
}

void EndElement(void* context, const xmlChar* name) {
    NestingGuard& guard = GuardOf(context);
    if (guard.leftOutOpen > 0) {
        --guard.leftOutOpen;
        return;
    }
    xmlSAX2EndElement(context, name);
}

struct FreeParser {
    void operator()(htmlParserCtxtPtr ctxt) const noexcept { htmlFreeParserCtxt(ctxt); }
};

}  // namespace

bool IsElement(xmlNodePtr node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && SameName(S(node->name), name);
}

xmlNodePtr ChildElement(xmlNodePtr parent, const char* name) {
    for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
        if (IsElement(child, name)) return child;
    return nullptr;
}

DocPtr ParseHtml(const std::string& bytes, const std::string& charset) {
    if (bytes.empty()) return nullptr;
    EnsureXml();
    std::unique_ptr<htmlParserCtxt, FreeParser> ctxt(htmlNewParserCtxt());
    if (!ctxt) throw OperationFailed("Cannot read the item's HTML: out of memory.");
    NestingGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->startElement = StartElement;
    ctxt->sax->endElement = EndElement;
    return DocPtr(htmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                     charset.empty() ? nullptr : charset.c_str(),
                                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

DocPtr NewHtmlDocument() {
    EnsureXml();
    DocPtr doc(htmlNewDocNoDtD(nullptr, nullptr));
    xmlNodePtr html = xmlNewNode(nullptr, X("html"));
    xmlDocSetRootElement(doc.get(), html);
    xmlNewChild(html, nullptr, X("body"), nullptr);
    return doc;
}

std::string WriteHtml(xmlDocPtr doc) {
    htmlSetMetaEncoding(doc, X("UTF-8"));
    xmlChar* text = nullptr;
    int size = 0;
    htmlDocDumpMemoryFormat(doc, &text, &size, 0);
    if (!text) throw OperationFailed("Cannot write the item as HTML.");
    std::unique_ptr<xmlChar, decltype(xmlFree)> owned(text, xmlFree);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

void ForEachContentIdReference(xmlNodePtr node,
                               const std::function<void(xmlNodePtr, xmlAttrPtr, const std::string&)>& visit) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
            xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
            const std::string url = S(value);
            xmlFree(value);
            if (url.size() > 4 && SameName(url.substr(0, 4), "cid:")) visit(node, attr, ContentIdOf(url));
        }
        ForEachContentIdReference(node->children, visit);
    }
}

std::set<std::string> ReferencedContentIds(const std::string& html, const std::string& charset) {
    std::set<std::string> ids;
    DocPtr doc = ParseHtml(html, charset);
    if (doc)
        ForEachContentIdReference(xmlDocGetRootElement(doc.get()),
                                  [&](xmlNodePtr, xmlAttrPtr, const std::string& id) { ids.insert(id); });
    return ids;
}

std::string ContentIdUrl(const std::string& contentId) {
    std::string url = "cid:";
    for (const char c : contentId) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f || c == '%' || c == '"') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        } else {
            url += c;
        }
    }
    return url;
}

}  // namespace pw::outlook::sim
