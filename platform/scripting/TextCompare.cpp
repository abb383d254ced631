/*
 * Compares case-folded copies and clamps the result to -1, 0 or 1.
 */
#include "platform/scripting/TextCompare.h"

#include "platform/core/Unicode.h"

namespace pw::scripting {

int TextCompare(std::string_view a, std::string_view b) {
    const int order = FoldCase(a).compare(FoldCase(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace pw::scripting
