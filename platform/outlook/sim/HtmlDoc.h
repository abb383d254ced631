// libxml2's HTML documents for the simulated Outlook: parsing, writing, and the "cid:" references.
#pragma once

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace pw::outlook::sim {

struct FreeDoc {
    void operator()(xmlDocPtr doc) const noexcept { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, FreeDoc>;

inline const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* X(const std::string& text) { return X(text.c_str()); }
inline std::string S(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string(); }

bool IsElement(xmlNodePtr node, const char* name);
xmlNodePtr ChildElement(xmlNodePtr parent, const char* name);

// Mail's HTML, forgiving as a mail program is. `charset` overrides what the HTML says of itself;
// empty, the HTML's own declaration decides. Nothing for no bytes.
DocPtr ParseHtml(const std::string& bytes, const std::string& charset);
// An empty document with html and body elements.
DocPtr NewHtmlDocument();
// The document as UTF-8 text, declared so.
std::string WriteHtml(xmlDocPtr doc);

// Calls `visit` for every attribute under `node` (its siblings included) whose value is a "cid:"
// URL, with the element, the attribute and the content id it names.
void ForEachContentIdReference(xmlNodePtr node,
                               const std::function<void(xmlNodePtr, xmlAttrPtr, const std::string&)>& visit);
// The content ids the HTML refers to.
std::set<std::string> ReferencedContentIds(const std::string& html, const std::string& charset);
// A "cid:" URL naming the content id.
std::string ContentIdUrl(const std::string& contentId);

}  // namespace pw::outlook::sim
