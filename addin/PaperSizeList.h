// The paper sizes the settings dialog offers, in list order, and the Word paper codes they stand for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pw {

struct PaperSizeEntry {
    std::string_view name;
    std::int16_t code;
};

inline constexpr std::array<PaperSizeEntry, 9> kPaperSizeList{{
    {"Letter", 2},
    {"Tabloid", 23},
    {"Ledger", 19},
    {"Legal", 4},
    {"Executive", 5},
    {"A3", 6},
    {"A4", 7},
    {"11 x 17", 1},
    {"10 x 14", 0},
}};

// The code of the entry at this list index; nothing when no entry is selected.
std::optional<std::int16_t> fncPaperSizeFromList(int listIndex);

// The list index showing this code; a code without an entry shows as "Letter" (index 0).
int fncListIndexFromPaperSize(std::int16_t code);

}  // namespace pw
