// The dictionary as an insertion-ordered map: only the factory.
#pragma once

#include <memory>

#include "platform/scripting/Dictionary.h"

namespace pw::scripting {

// A new, empty dictionary in binary-compare mode, as the runtime creates one.
std::shared_ptr<Dictionary> MakeOrderedDictionary();

}  // namespace pw::scripting
