// The value an automation collection holds: nothing, a text, or an object reference.
#pragma once

#include <string>
#include <variant>

#include "platform/com/Object.h"

namespace pw::com {

using Variant = std::variant<std::monostate, std::string, ObjectPtr>;

}  // namespace pw::com
