// A DOM node over pugixml, shared by the document and its nodes; private to this folder.
#pragma once

#include <memory>
#include <pugixml.hpp>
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

    pugi::xml_node node() const { return node_; }
    const std::shared_ptr<PugiDocState>& state() const { return state_; }

private:
    std::shared_ptr<PugiDocState> state_;
    pugi::xml_node node_;
};

// A node list over the given pugixml nodes, each seen through a DOM node of the document.
std::shared_ptr<XMLDOMNodeList> MakeNodeList(const std::shared_ptr<PugiDocState>& state,
                                             const std::vector<pugi::xml_node>& nodes);

}  // namespace pw::xml
