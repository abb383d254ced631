// A DOM node over pugixml, shared by the document and its nodes; private to this folder.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/xml/XMLDOMNode.h"

namespace pw::xml {

// One pugixml document per DOM document. pugixml has no nodes outside the tree, so elements that are
// created but not placed yet, and content replaced by a later load, live under `detached`, a node
// that no XML can name and that nothing outside this folder ever sees.
struct PugiDocState {
    PugiDocState();
    pugi::xml_document doc;
    pugi::xml_node detached;

    bool IsDetached(pugi::xml_node node) const;
};

class PugiDOMNode final : public XMLDOMNode {
public:
    PugiDOMNode(std::shared_ptr<PugiDocState> state, pugi::xml_node node);

    std::string text() const override;
    void put_text(const std::string& text) override;
    std::shared_ptr<XMLDOMNode> appendChild(const std::shared_ptr<XMLDOMNode>& newChild) override;
    std::shared_ptr<XMLDOMNode> selectSingleNode(const std::string& queryString) override;
    std::shared_ptr<XMLDOMNodeList> childNodes() override;
    std::optional<std::string> getAttribute(const std::string& name) const override;
    void setAttribute(const std::string& name, const std::string& value) override;

    pugi::xml_node node() const { return node_; }
    const std::shared_ptr<PugiDocState>& state() const { return state_; }

private:
    std::shared_ptr<PugiDocState> state_;
    pugi::xml_node node_;
};

// Raises as MSXML does for a name no element or attribute may carry.
void CheckXmlName(const std::string& name);

// Visits the nodes below `root` in document order, each with its depth (1 for root's children),
// leaving out `skip` and what lies under it. The visitor gives whether to go on into the node's
// children. Without recursion: a document may nest far deeper than the stack reaches.
template <class Visit>
void WalkBelow(pugi::xml_node root, pugi::xml_node skip, Visit&& visit) {
    std::size_t depth = 1;
    for (pugi::xml_node node = root.first_child(); node;) {
        if (node != skip && visit(node, depth) && node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root) return;
        node = node.next_sibling();
    }
}

// A node list over the given pugixml nodes, each seen through a DOM node of the document.
std::shared_ptr<XMLDOMNodeList> MakeNodeList(const std::shared_ptr<PugiDocState>& state,
                                             const std::vector<pugi::xml_node>& nodes);

}  // namespace pw::xml
