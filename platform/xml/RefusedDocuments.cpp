#include "platform/xml/RefusedDocuments.h"

#include "platform/core/Unicode.h"
#include "platform/xml/PugiDOMNode.h"

namespace pw::xml {

namespace {

bool WellEncoded(pugi::xml_node node) {
    if (!IsValidUtf8(node.name()) || !IsValidUtf8(node.value())) return false;
    for (pugi::xml_attribute attribute : node.attributes())
        if (!IsValidUtf8(attribute.name()) || !IsValidUtf8(attribute.value())) return false;
    return true;
}

}  // namespace

std::optional<Refusal> RefusalOf(const pugi::xml_document& parsed, const pugi::xml_parse_result& result) {
    const bool utf8 = result.encoding == pugi::encoding_utf8;
    std::optional<Refusal> refusal;
    WalkBelow(parsed, pugi::xml_node(), [&](pugi::xml_node node, std::size_t) {
        const auto offset = static_cast<std::int64_t>(node.offset_debug());
        if (node.type() == pugi::node_doctype)
            refusal = Refusal{"DTD is prohibited.", offset};
        else if (utf8 && !WellEncoded(node))
            refusal = Refusal{"An invalid character was found in text content.", offset};
        return !refusal;
    });
    return refusal;
}

}  // namespace pw::xml
