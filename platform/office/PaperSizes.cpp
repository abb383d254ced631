#include "platform/office/PaperSizes.h"

#include <algorithm>

#include "platform/office/Excel.h"
#include "platform/office/Word.h"

namespace pw {

namespace {
using word::PageDimensions;

constexpr std::int32_t Inches(double inches) { return static_cast<std::int32_t>(inches * 2540.0 + 0.5); }

// One row per paper: Word and Excel number the same sheet differently.
struct Paper {
    int wordCode;
    int excelCode;
    PageDimensions sheet;
};

constexpr Paper kPapers[] = {
    {word::wdPaperLetter, excel::xlPaperLetter, {Inches(8.5), Inches(11)}},
    {word::wdPaperTabloid, excel::xlPaperTabloid, {Inches(11), Inches(17)}},
    {word::wdPaperLedger, excel::xlPaperLedger, {Inches(17), Inches(11)}},
    {word::wdPaperLegal, excel::xlPaperLegal, {Inches(8.5), Inches(14)}},
    {word::wdPaperExecutive, excel::xlPaperExecutive, {Inches(7.25), Inches(10.5)}},
    {word::wdPaperA3, excel::xlPaperA3, {29700, 42000}},
    {word::wdPaperA4, excel::xlPaperA4, {21000, 29700}},
    {word::wdPaper11x17, excel::xlPaper11x17, {Inches(11), Inches(17)}},
    {word::wdPaper10x14, excel::xlPaper10x14, {Inches(10), Inches(14)}},
};

template <class Match>
const Paper* Find(Match match) {
    const auto it = std::find_if(std::begin(kPapers), std::end(kPapers), match);
    return it == std::end(kPapers) ? nullptr : &*it;
}
}  // namespace

std::optional<PageDimensions> word::PaperDimensions(int paperSize) {
    if (const Paper* paper = Find([&](const Paper& p) { return p.wordCode == paperSize; })) return paper->sheet;
    return std::nullopt;
}

PageDimensions word::Oriented(PageDimensions sheet, bool landscape) {
    const std::int32_t shorter = std::min(sheet.width, sheet.height);
    const std::int32_t longer = std::max(sheet.width, sheet.height);
    return landscape ? PageDimensions{longer, shorter} : PageDimensions{shorter, longer};
}

std::optional<PageDimensions> excel::PaperDimensions(int xlPaperSize) {
    if (const Paper* paper = Find([&](const Paper& p) { return p.excelCode == xlPaperSize; })) return paper->sheet;
    return std::nullopt;
}

std::optional<int> excel::PaperSizeForWordCode(int wdPaperSize) {
    if (const Paper* paper = Find([&](const Paper& p) { return p.wordCode == wdPaperSize; })) return paper->excelCode;
    return std::nullopt;
}

}  // namespace pw
