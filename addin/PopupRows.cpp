/*
 * Describes both popups from one table of sixteen rows: eight format rows, one per save format,
 * then eight merge rows for the same formats in the same order. Caption-only rows carry face 0,
 * and merge rows have no multiple-mode caption, so FormatPopup leaves their one caption alone.
 * Each kind is a function-local static built on its first call, so the reference returned stays
 * valid for the program's life. FormatPopup needs this, since it keeps only that reference.
 */
#include "addin/PopupRows.h"

#include <algorithm>
#include <iterator>

#include "platform/office/Word.h"

namespace pw {

namespace {

using commandbars::msoButtonCaption;
using commandbars::msoButtonIconAndCaption;

// The tooltips' spelling is the product's own.
const std::vector<PopupRow> kExportRows = {
    {"As Adobe Portable document (*.pdf)", "Each item to Adobe Portable document (*.pdf)", msoButtonIconAndCaption,
     6069, "Export the selected itme to Adobe Portable document (*.pdf)", word::wdFormatPDF, false},
    {"As Paper Specification document (*.xps)", "Each item to Paper Specification document (*.xps)", msoButtonCaption,
     0, "Export the selected item to Paper Specification document (*.xps)", word::wdFormatXPS, false},
    {"As Word document (*.doc)", "Each item to Word document (*.doc)", msoButtonIconAndCaption, 6713,
     "Export the selected item to Microsoft Word document (*.doc)", word::wdFormatDocument97, false},
    {"As Word 2007 Document (*.docx)", "Each item to Word 2007 (*.docx)", msoButtonCaption, 0,
     "Export the selected item to Word 2007 Document (*.docx)", word::wdFormatDocumentDefault, false},
    {"As web-archive document (*.mht)", "Each item to web-archive document (*.mht)", msoButtonCaption, 0,
     "Export the selected itme to web-archive document (*.mht)", word::wdFormatWebArchive, false},
    {"As filtered web-page (*.htm)", "Each item to filtered web-page (*.htm)", msoButtonIconAndCaption, 3794,
     "Export the selected itme to filtered web-page (*.htm)", word::wdFormatFilteredHTML, false},
    {"As Rich Text (*.rtf)", "Each item to Rich Text (*.rtf)", msoButtonCaption, 0,
     "Export the selected item to Rich Text (*.rtf)", word::wdFormatRTF, false},
    {"As Open Document (*.odt)", "Each item to Open Document (*.odt)", msoButtonCaption, 0,
     "Export the selected item to Open Document (*.odt)", word::wdFormatOpenDocumentText, false},
    {"Merge all items to a single Adobe Portable document (*.pdf)", nullptr, msoButtonIconAndCaption, 6069,
     "Merge and export the selected item to a single Adobe Portable document (*.pdf)", word::wdFormatPDF, true},
    {"Merge all items to a single Paper Specification document (*.xps)", nullptr, msoButtonCaption, 0,
     "Merge and export the selected items to a single Paper Specification document (*.xps)", word::wdFormatXPS, true},
    {"Merge all items to a single Word document (*.doc)", nullptr, msoButtonIconAndCaption, 6713,
     "Merge and export the selected items to a single Microsoft Word documents (*.doc)",
     word::wdFormatDocument97, true},
    {"Merge all items to a Word 2007 Document (*.docx)", nullptr, msoButtonCaption, 0,
     "Merge and export the selected items to a single Word 2007 Document (*.docx)",
     word::wdFormatDocumentDefault, true},
    {"Merge all items to a single web-archive document (*.mht)", nullptr, msoButtonCaption, 0,
     "Merge and export the selected items to a single web-archive document (*.mht)", word::wdFormatWebArchive, true},
    {"Merge all items to a single filtered web-page (*.htm)", nullptr, msoButtonIconAndCaption, 3794,
     "Merge and export the selected items to a single filtered web page (*.htm)", word::wdFormatFilteredHTML, true},
    {"Merge all items to a Rich Text (*.rtf)", nullptr, msoButtonCaption, 0,
     "Merge and export the selected items to a single Rich Text (*.rtf)", word::wdFormatRTF, true},
    {"Merge all items to an Open Document (*.odt)", nullptr, msoButtonCaption, 0,
     "Merge and export the selected items to a single Open Document (*.odt)", word::wdFormatOpenDocumentText, true},
};

// Keeps the rows in their order and drops each whose format is the filtered web page. From the
// sixteen export rows this removes one format row and one merge row, leaving fourteen: seven
// format rows, then seven merge rows starting at index 7. The input table is not changed.
std::vector<PopupRow> WithoutWebPages(const std::vector<PopupRow>& rows) {
    std::vector<PopupRow> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [](const PopupRow& row) { return row.format != word::wdFormatFilteredHTML; });
    return kept;
}

}  // namespace

// Built on the first call and reused after that, holding its own copy of the table. A format row's
// click calls the single-mode export entry point and a merge row's click the merge-mode one, both
// with the row's format.
const PopupKind& ExportPopupKind() {
    static const PopupKind kind{"Export...", "ExportToFile.AddButtons", "ExportToFile.Click",
                                &ExportCommands::ExportSelectedItemsSingleMode,
                                &ExportCommands::ExportSelectedItemsMergeMode, kExportRows};
    return kind;
}

// A forwarded document is never a filtered web page: this popup has no such rows.
const PopupKind& ForwardPopupKind() {
    // Uses its own labels, so its errors are reported apart from Export's, and calls the
    // attach-and-forward entry points. Its rows are the filtered copy, made once on the first
    // call.
    static const PopupKind kind{"Attach and Forward...", "ForwardAsAttachment.AddButtons",
                                "ForwardAsAttachment.Click", &ExportCommands::AttachAndForwardSelectedItemsSingleMode,
                                &ExportCommands::AttachAndForwardSelectedItemsMergeMode, WithoutWebPages(kExportRows)};
    return kind;
}

}  // namespace pw
