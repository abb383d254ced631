#include "tests/support/CustomUI.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <utility>

namespace pw::test {

namespace {

pugi::xml_document Parse(const std::string& xml) {
    pugi::xml_document doc;
    const auto result = doc.load_string(xml.c_str());
    if (!result) throw std::runtime_error(std::string("not XML: ") + result.description());
    return doc;
}

void Outline(const pugi::xml_node& node, int depth, std::string& out) {
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& attribute : node.attributes()) {
        if (std::string(attribute.name()) == "xmlns") continue;
        attributes.emplace_back(attribute.name(), attribute.value());
    }
    std::sort(attributes.begin(), attributes.end());
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.name();
    for (const auto& [name, value] : attributes) out += " " + name + "=\"" + value + "\"";
    out += "\n";
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) Outline(child, depth + 1, out);
    }
}

void Collect(const pugi::xml_node& node, const std::string& attribute, std::vector<std::string>& out) {
    if (const auto value = node.attribute(attribute.c_str())) out.emplace_back(value.value());
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) Collect(child, attribute, out);
    }
}

void CollectIds(const pugi::xml_node& node, const std::string& attribute, const std::string& callback,
                std::vector<std::string>& out) {
    if (std::string(node.attribute(attribute.c_str()).value()) == callback) out.emplace_back(node.attribute("id").value());
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_element) CollectIds(child, attribute, callback, out);
    }
}

void CollectError(void* context, const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    *static_cast<std::string*>(context) += message;
}

std::string SchemaFile(const std::string& ns) {
    const std::string folder = std::string(PW_TEST_DATA) + "/customui/";
    if (ns == "http://schemas.microsoft.com/office/2006/01/customui") return folder + "customUI.xsd";
    if (ns == "http://schemas.microsoft.com/office/2009/07/customui") return folder + "customUI14.xsd";
    return {};
}

}  // namespace

std::string CustomUIOutline(const std::string& xml) {
    const auto doc = Parse(xml);
    std::string out;
    Outline(doc.document_element(), 0, out);
    return out;
}

std::string CustomUINamespace(const std::string& xml) {
    return Parse(xml).document_element().attribute("xmlns").value();
}

std::vector<std::string> AttributeValues(const std::string& xml, const std::string& attribute) {
    std::vector<std::string> values;
    Collect(Parse(xml).document_element(), attribute, values);
    return values;
}

std::vector<std::string> IdsWithCallback(const std::string& xml, const std::string& attribute,
                                         const std::string& callback) {
    std::vector<std::string> ids;
    CollectIds(Parse(xml).document_element(), attribute, callback, ids);
    return ids;
}

std::string CustomUISchemaErrors(const std::string& xml) {
    const std::string schemaFile = SchemaFile(CustomUINamespace(xml));
    if (schemaFile.empty()) return "no customUI schema for this namespace\n";
    std::string errors;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
        xmlSchemaNewParserCtxt(schemaFile.c_str()), xmlSchemaFreeParserCtxt);
    xmlSchemaSetParserErrors(parser.get(), CollectError, CollectError, &errors);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(parser.get()), xmlSchemaFree);
    if (!schema) return "the schema did not load: " + errors;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(xmlSchemaNewValidCtxt(schema.get()),
                                                                                      xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidErrors(validator.get(), CollectError, CollectError, &errors);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "customUI.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!doc) return "not XML\n";
    if (xmlSchemaValidateDoc(validator.get(), doc.get()) != 0 && errors.empty()) errors = "invalid\n";
    return errors;
}

}  // namespace pw::test
