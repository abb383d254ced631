/*
 * Maps the dialog's list index to a Word paper code and back.
 */
#include "addin/PaperSizeList.h"

namespace pw {

std::optional<std::int16_t> fncPaperSizeFromList(int listIndex) {
    if (listIndex < 0 || listIndex >= static_cast<int>(kPaperSizeList.size())) return std::nullopt;
    return kPaperSizeList[static_cast<std::size_t>(listIndex)].code;
}

int fncListIndexFromPaperSize(std::int16_t code) {
    for (std::size_t i = 0; i < kPaperSizeList.size(); ++i) {
        if (kPaperSizeList[i].code == code) return static_cast<int>(i);
    }
    // Any code without an entry, for example 3, falls back to index 0.
    return 0;
}

}  // namespace pw
