// The ribbon's command ids of each format: what the menus show is what the dispatcher runs.
#pragma once

#include "platform/office/Word.h"

namespace pw {

// One id per command family; nullptr where the format has none (a filtered web page is never forwarded
// nor exported item by item).
struct FormatCommandIds {
    word::WdSaveFormat number;
    const char* forward;
    const char* forwardEach;
    const char* forwardMerged;
    const char* exportCurrent;  // the explorer tabs and context menus add their folder kind
    const char* exportEach;
    const char* exportMerged;
};

inline constexpr FormatCommandIds kFormatCommandIds[] = {
    {word::wdFormatDocument97, "cmdForwardDOC", "cmdForwardDOC_multi", "cmdForwardMergeAllDoc",
     "cmdExportDOC", "cmdExportDOC_multi", "cmdExportMergeAllDoc"},
    {word::wdFormatWebArchive, "cmdForwardMHT", "cmdForwardMHT_multi", "cmdForwardMergeAllMHT",
     "cmdExportMHT", "cmdExportMHT_multi", "cmdExportMergeAllMHT"},
    {word::wdFormatFilteredHTML, nullptr, nullptr, nullptr,
     "cmdExportHTML", nullptr, nullptr},
    {word::wdFormatPDF, "cmdForwardPDF", "cmdForwardPDF_multi", "cmdForwardMergeAllPDF",
     "cmdExportPDF", "cmdExportPDF_multi", "cmdExportMergeAllPDF"},
    {word::wdFormatXPS, "cmdForwardXPS", "cmdForwardXPS_multi", "cmdForwardMergeAllXPS",
     "cmdExportXPS", "cmdExportXPS_multi", "cmdExportMergeAllXPS"},
    {word::wdFormatRTF, "cmdForwardRTF", "cmdForwardRTF_multi", "cmdForwardMergeRTF",
     "cmdExportRTF", "cmdExportRTF_multi", "cmdExportMergeRTF"},
    {word::wdFormatDocumentDefault, "cmdForwardDOCX", "cmdForwardDOCX_multi", "cmdForwardMergeDOCX",
     "cmdExportDOCX", "cmdExportDOCX_multi", "cmdExportMergeDOCX"},
    {word::wdFormatOpenDocumentText, "cmdForwardODT", "cmdForwardODT_multi", "cmdForwardMergeODT",
     "cmdExportODT", "cmdExportODT_multi", "cmdExportMergeODT"},
};

// The format's row, found while compiling: a format without one does not build.
consteval const FormatCommandIds& CommandIdsOf(word::WdSaveFormat number) {
    for (const FormatCommandIds& row : kFormatCommandIds) {
        if (row.number == number) return row;
    }
    throw "no command ids for this save format";
}

}  // namespace pw
