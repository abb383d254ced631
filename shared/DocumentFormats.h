// The one table of the document formats Parchwise writes: Word's save-format number, extension and labels.
#pragma once

#include <array>
#include <string_view>

#include "platform/office/Word.h"

namespace pw {

struct DocumentFormat {
    word::WdSaveFormat number;
    std::string_view extension;       // with its point
    std::string_view filter;          // the save and open dialogs' filter
    std::string_view shortName;       // the monitored-folders list's format column
    std::string_view automationText;  // the automation form's format list
};

// In the order of the automation form's format list: a monitored folder stores its format as the
// index of its row here.
inline constexpr std::array<DocumentFormat, 8> kDocumentFormats{{
    {word::wdFormatPDF, ".pdf", "Portable Document (*.pdf)|*.pdf", "PDF", "Adobe Portable Document (PDF)"},
    {word::wdFormatXPS, ".xps", "XPS Document (*.xps)|*.xps", "XPS", "Paper Specification Document (XPS)"},
    {word::wdFormatDocument97, ".doc", "Word documents (*.doc)|*.doc", "DOC", "Microsoft Word 97 Document (DOC)"},
    {word::wdFormatDocumentDefault, ".docx", "Word 2007 (*.docx)|*.docx", "DOCX",
     "Microsoft Word 2007 Document (DOCX)"},
    {word::wdFormatRTF, ".rtf", "Rich Text (*.rtf)|*.rtf", "RTF", "Microsoft Rich Text (RTF)"},
    {word::wdFormatWebArchive, ".mht", "Web Archive (*.mht)|*.mht", "MHT", "Microsoft Web Archive (MHT)"},
    {word::wdFormatFilteredHTML, ".htm", "HTML documents (*.htm, *.html)|*.htm;*.html", "HTM",
     "Filtered Web page (HTM)"},
    {word::wdFormatOpenDocumentText, ".odt", "Open Document (*.odt)|*.odt", "ODT", "Open Document (ODT)"},
}};

// PDF's index, the one format a monitored folder can keep in a single growing file.
inline constexpr int kPdfFormatIndex = 0;
static_assert(kDocumentFormats[kPdfFormatIndex].number == word::wdFormatPDF);
// DOC's index, which a monitored folder's unknown format index is read as.
inline constexpr int kDocFormatIndex = 2;
static_assert(kDocumentFormats[kDocFormatIndex].number == word::wdFormatDocument97);

// The row of Word's save-format number; nullptr for a number outside the table.
const DocumentFormat* FindDocumentFormat(int number);

// The row at the automation form's index; nullptr outside the list.
const DocumentFormat* DocumentFormatAt(int index);

}  // namespace pw
