// The physical size of each paper code the settings offer, Word's and Excel's, in one place.
#pragma once

#include <cstdint>
#include <optional>

namespace pw::word {

// Hundredths of a millimetre, the page style's unit.
struct PageDimensions {
    std::int32_t width;
    std::int32_t height;
    bool operator==(const PageDimensions&) const = default;
};

// The sheet as its name gives it (Ledger is 17 x 11 in), or nothing for a code outside the table.
std::optional<PageDimensions> PaperDimensions(int paperSize);

// The sheet turned for the orientation: landscape puts the longer side across.
PageDimensions Oriented(PageDimensions sheet, bool landscape);

}  // namespace pw::word

namespace pw::excel {

// The same for Excel's own paper codes.
std::optional<word::PageDimensions> PaperDimensions(int xlPaperSize);

// Excel's code for the paper a Word code names, or nothing for a code outside the table.
std::optional<int> PaperSizeForWordCode(int wdPaperSize);

}  // namespace pw::excel
