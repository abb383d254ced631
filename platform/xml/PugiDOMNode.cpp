#include "platform/xml/PugiDOMNode.h"

#include <cctype>
#include <string_view>

#include "platform/core/Err.h"

namespace pw::xml {

namespace {

constexpr const char* kSource = "MSXML2.DOMDocument";
// Not a valid XML name: no parsed document can hold an element of that name.
constexpr const char* kDetachedName = "#detached";

Err DomErr(const std::string& description) { return Err(errnum::Unknown, description, kSource); }

bool IsXmlName(const std::string& name) {
    if (name.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(name.front());
    if (std::isdigit(first) || first == '-' || first == '.') return false;
    for (unsigned char c : name) {
        if (std::isspace(c) || std::string_view("<>&\"'/=!?#()[]{}*+,;@\\^`|~$%").find(static_cast<char>(c)) !=
                                   std::string_view::npos)
            return false;
    }
    return true;
}

// The text below `node` in document order, leaving out the detached elements.
void AppendText(pugi::xml_node node, pugi::xml_node detached, std::string& into) {
    WalkBelow(node, detached, [&](pugi::xml_node child, std::size_t) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) into += child.value();
        return child.type() == pugi::node_element;
    });
}

class PugiDOMNodeList final : public XMLDOMNodeList {
public:
    explicit PugiDOMNodeList(std::vector<std::shared_ptr<XMLDOMNode>> nodes) : nodes_(std::move(nodes)) {}

    int length() const override { return static_cast<int>(nodes_.size()); }
    std::shared_ptr<XMLDOMNode> item(int index) const override {
        if (index < 0 || index >= length()) return nullptr;
        return nodes_[static_cast<std::size_t>(index)];
    }

private:
    std::vector<std::shared_ptr<XMLDOMNode>> nodes_;
};

}  // namespace

std::shared_ptr<XMLDOMNodeList> MakeNodeList(const std::shared_ptr<PugiDocState>& state,
                                             const std::vector<pugi::xml_node>& nodes) {
    std::vector<std::shared_ptr<XMLDOMNode>> wrapped;
    wrapped.reserve(nodes.size());
    for (auto node : nodes) wrapped.push_back(std::make_shared<PugiDOMNode>(state, node));
    return std::make_shared<PugiDOMNodeList>(std::move(wrapped));
}

void CheckXmlName(const std::string& name) {
    if (!IsXmlName(name)) throw DomErr("This name may not contain the '" + name + "' character.");
}

PugiDocState::PugiDocState() : detached(doc.append_child(kDetachedName)) {}

bool PugiDocState::IsDetached(pugi::xml_node node) const {
    for (; node; node = node.parent()) {
        if (node == detached) return true;
    }
    return false;
}

PugiDOMNode::PugiDOMNode(std::shared_ptr<PugiDocState> state, pugi::xml_node node)
    : state_(std::move(state)), node_(node) {}

std::string PugiDOMNode::text() const {
    if (node_.type() == pugi::node_pcdata || node_.type() == pugi::node_cdata) return node_.value();
    std::string text;
    AppendText(node_, state_->detached, text);
    return text;
}

void PugiDOMNode::put_text(const std::string& text) {
    if (node_.type() != pugi::node_element) throw DomErr("This operation can not be performed with a Node of type DOCUMENT.");
    while (node_.first_child()) node_.remove_child(node_.first_child());
    if (!text.empty()) node_.append_child(pugi::node_pcdata).set_value(text.c_str());
}

std::shared_ptr<XMLDOMNode> PugiDOMNode::appendChild(const std::shared_ptr<XMLDOMNode>& newChild) {
    const auto* child = dynamic_cast<const PugiDOMNode*>(newChild.get());
    if (!child) throw DomErr("Insert Node is not allowed.");
    if (child->state_ != state_) throw DomErr("The node passed in is from a different document.");
    if (node_.type() == pugi::node_document) {
        for (auto top : node_.children()) {
            if (top.type() == pugi::node_element && top != state_->detached && top != child->node_)
                throw DomErr("Only one top level element is allowed in an XML document.");
        }
    }
    for (auto up = node_; up; up = up.parent()) {
        if (up == child->node_) throw DomErr("This operation can not be performed on an ancestor of this node.");
    }
    if (!node_.append_move(child->node_)) throw DomErr("Insert Node is not allowed.");
    return newChild;
}

std::shared_ptr<XMLDOMNode> PugiDOMNode::selectSingleNode(const std::string& queryString) {
    pugi::xpath_node_set found;
    try {
        found = node_.select_nodes(queryString.c_str());
    } catch (const pugi::xpath_exception& e) {
        throw Err(errnum::Unknown, e.what(), kSource);
    }
    found.sort();
    for (const auto& hit : found) {
        if (hit.node() && !state_->IsDetached(hit.node())) return std::make_shared<PugiDOMNode>(state_, hit.node());
    }
    return nullptr;
}

std::optional<std::string> PugiDOMNode::getAttribute(const std::string& name) const {
    if (node_.type() != pugi::node_element) return std::nullopt;
    const pugi::xml_attribute attribute = node_.attribute(name.c_str());
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

void PugiDOMNode::setAttribute(const std::string& name, const std::string& value) {
    if (node_.type() != pugi::node_element) throw DomErr("This operation can not be performed with a Node of type DOCUMENT.");
    CheckXmlName(name);
    pugi::xml_attribute attribute = node_.attribute(name.c_str());
    if (!attribute) attribute = node_.append_attribute(name.c_str());
    attribute.set_value(value.c_str());
}

std::shared_ptr<XMLDOMNodeList> PugiDOMNode::childNodes() {
    std::vector<pugi::xml_node> children;
    for (auto child : node_.children()) {
        if (child != state_->detached) children.push_back(child);
    }
    return MakeNodeList(state_, children);
}

}  // namespace pw::xml
