#include "platform/office/PaperSizes.h"

#include <algorithm>

#include "platform/office/Word.h"

namespace pw::word {

namespace {
constexpr std::int32_t Inches(double inches) { return static_cast<std::int32_t>(inches * 2540.0 + 0.5); }

struct Paper {
    int code;
    PageDimensions sheet;
};

constexpr Paper kPapers[] = {
    {wdPaperLetter, {Inches(8.5), Inches(11)}},
    {wdPaperTabloid, {Inches(11), Inches(17)}},
    {wdPaperLedger, {Inches(17), Inches(11)}},
    {wdPaperLegal, {Inches(8.5), Inches(14)}},
    {wdPaperExecutive, {Inches(7.25), Inches(10.5)}},
    {wdPaperA3, {29700, 42000}},
    {wdPaperA4, {21000, 29700}},
    {wdPaper11x17, {Inches(11), Inches(17)}},
    {wdPaper10x14, {Inches(10), Inches(14)}},
};
}  // namespace

std::optional<PageDimensions> PaperDimensions(int paperSize) {
    for (const Paper& paper : kPapers)
        if (paper.code == paperSize) return paper.sheet;
    return std::nullopt;
}

PageDimensions Oriented(PageDimensions sheet, bool landscape) {
    const std::int32_t shorter = std::min(sheet.width, sheet.height);
    const std::int32_t longer = std::max(sheet.width, sheet.height);
    return landscape ? PageDimensions{longer, shorter} : PageDimensions{shorter, longer};
}

}  // namespace pw::word
