#include "platform/xml/PugiDOMDocument.h"

#include "platform/core/Err.h"
#include "platform/files/FileErr.h"
#include "platform/files/SiblingFile.h"
#include "platform/xml/PugiDOMNode.h"
#include "platform/xml/RefusedDocuments.h"

namespace pw::xml {

namespace {

constexpr const char* kSource = "MSXML2.DOMDocument";
// The document type declaration is kept only to refuse the document that has one.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype;
// What MSXML reports for a source it cannot find (INET_E_OBJECT_NOT_FOUND) and for one it cannot parse.
constexpr std::int32_t kObjectNotFound = static_cast<std::int32_t>(0x800C0006);
constexpr std::int32_t kParseFailed = static_cast<std::int32_t>(0x80004005);
// MSXML 6's default MaxElementDepth.
constexpr std::size_t kMaxElementDepth = 256;

struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

class PugiDOMDocument final : public DOMDocument {
public:
    PugiDOMDocument() : state_(std::make_shared<PugiDocState>()), root_(state_, state_->doc) {}

    std::string text() const override { return root_.text(); }
    void put_text(const std::string& text) override { root_.put_text(text); }
    std::shared_ptr<XMLDOMNode> appendChild(const std::shared_ptr<XMLDOMNode>& newChild) override {
        return root_.appendChild(newChild);
    }
    std::shared_ptr<XMLDOMNode> selectSingleNode(const std::string& queryString) override {
        return root_.selectSingleNode(queryString);
    }
    std::shared_ptr<XMLDOMNodeList> childNodes() override { return root_.childNodes(); }
    std::optional<std::string> getAttribute(const std::string& name) const override { return root_.getAttribute(name); }
    void setAttribute(const std::string& name, const std::string& value) override { root_.setAttribute(name, value); }

    void put_async(bool /*async*/) override {}

    bool load(const std::string& xmlSource) override {
        pugi::xml_document parsed;
        const auto result = parsed.load_file(xmlSource.c_str(), kParseOptions);
        if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error)
            parseError_ = {kObjectNotFound, "The system cannot locate the object specified.", 0};
        else Record(result);
        return Replace(parsed, result && Accepted(parsed, result));
    }

    bool loadXML(const std::string& bstrXML) override {
        pugi::xml_document parsed;
        const auto result = parsed.load_buffer(bstrXML.data(), bstrXML.size(), kParseOptions);
        Record(result);
        return Replace(parsed, result && Accepted(parsed, result));
    }

    void save(const std::string& destination) override {
        StringWriter writer;
        for (auto child : state_->doc.children()) {
            if (child != state_->detached) child.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        }
        // Whole or not at all, also over a file that exists: a full disk never leaves half a document.
        files::SiblingFile file(destination, [](int error, const std::filesystem::path&) {
            return files::FileErrFromErrno(error, kSource);
        });
        file.Write(writer.text);
        file.Replace();
    }

    std::shared_ptr<XMLDOMNode> documentElement() override {
        for (auto child : state_->doc.children()) {
            if (child.type() == pugi::node_element && child != state_->detached) return std::make_shared<PugiDOMNode>(state_, child);
        }
        return nullptr;
    }

    std::shared_ptr<XMLDOMNode> createElement(const std::string& tagName) override {
        CheckXmlName(tagName);
        return std::make_shared<PugiDOMNode>(state_, state_->detached.append_child(tagName.c_str()));
    }

    std::shared_ptr<XMLDOMNodeList> getElementsByTagName(const std::string& tagName) override {
        std::vector<pugi::xml_node> found;
        Collect(state_->doc, tagName, found);
        return MakeNodeList(state_, found);
    }

    XMLDOMParseError parseError() const override { return parseError_; }

private:
    void Record(const pugi::xml_parse_result& result) {
        if (result) parseError_ = {};
        else parseError_ = {kParseFailed, result.description(), static_cast<std::int64_t>(result.offset)};
    }

    // A well-formed document that MSXML refuses by default is refused here too.
    bool Accepted(const pugi::xml_document& parsed, const pugi::xml_parse_result& result) {
        if (const auto refusal = RefusalOf(parsed, result)) {
            parseError_ = {kParseFailed, refusal->reason, refusal->offset};
            return false;
        }
        return WithinDepth(parsed);
    }

    // A parsed document nesting its elements deeper than MSXML allows is refused as MSXML refuses
    // it: what reads it later walks it level by level.
    bool WithinDepth(const pugi::xml_document& parsed) {
        pugi::xml_node tooDeep;
        WalkBelow(parsed, pugi::xml_node(), [&](pugi::xml_node node, std::size_t depth) {
            if (tooDeep || node.type() != pugi::node_element) return false;
            if (depth > kMaxElementDepth) tooDeep = node;
            return !tooDeep;
        });
        if (!tooDeep) return true;
        parseError_ = {kParseFailed,
                       "Elements are nested more than " + std::to_string(kMaxElementDepth) + " levels deep.",
                       static_cast<std::int64_t>(tooDeep.offset_debug())};
        return false;
    }

    // The elements below `node` named `tagName`, in document order; the detached ones stay unseen.
    void Collect(pugi::xml_node node, const std::string& tagName, std::vector<pugi::xml_node>& found) const {
        WalkBelow(node, state_->detached, [&](pugi::xml_node child, std::size_t) {
            if (child.type() != pugi::node_element) return false;
            if (tagName == "*" || tagName == child.name()) found.push_back(child);
            return true;
        });
    }

    // The old content moves aside rather than away, so that nodes the caller still holds stay usable.
    bool Replace(pugi::xml_document& parsed, bool loaded) {
        auto& doc = state_->doc;
        for (auto child = doc.first_child(); child;) {
            auto next = child.next_sibling();
            if (child != state_->detached) state_->detached.append_move(child);
            child = next;
        }
        if (!loaded) return false;
        for (auto child : parsed.children()) doc.append_copy(child);
        return true;
    }

    std::shared_ptr<PugiDocState> state_;
    PugiDOMNode root_;
    XMLDOMParseError parseError_;
};

}  // namespace

std::shared_ptr<DOMDocument> MakePugiDOMDocument() { return std::make_shared<PugiDOMDocument>(); }

}  // namespace pw::xml
