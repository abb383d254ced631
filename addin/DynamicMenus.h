// The content of the ribbon's dynamic menus: the forward, export and help lists.
#pragma once

#include <string>

namespace pw {

// A "menu" document in the 2009/07 customUI namespace for the dynamic menu with this control id;
// an id it does not know gives a menu without children.
std::string GetContentXML(const std::string& controlId);

}  // namespace pw
