// Reads back a customUI document as Office would: its element tree, its controls, its schema errors.
#pragma once

#include <string>
#include <vector>

namespace pw::test {

// One line per element, indented by two spaces per level: its name, then its attributes sorted by
// name (a="v"), without the namespace declaration. Throws std::runtime_error for text that is no XML.
std::string CustomUIOutline(const std::string& xml);

// The namespace of the root element.
std::string CustomUINamespace(const std::string& xml);

// The value of `attribute` on every element that has it, in document order.
std::vector<std::string> AttributeValues(const std::string& xml, const std::string& attribute);

// The controls (elements with an id) that name `callback` in `attribute`, in document order.
std::vector<std::string> IdsWithCallback(const std::string& xml, const std::string& attribute,
                                         const std::string& callback);

// What Office's published customUI schema of the document's namespace finds wrong with it, one
// message per line; empty for a valid document.
std::string CustomUISchemaErrors(const std::string& xml);

}  // namespace pw::test
