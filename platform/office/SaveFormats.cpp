#include "platform/office/SaveFormats.h"

#include <string>

#include "platform/office/Word.h"
#include "platform/office/WordErrors.h"

namespace pw::word {

namespace {
// Filtered HTML carries its pictures inside as data: addresses, so the one file is complete.
constexpr SaveFormat kFormats[] = {
    {wdFormatPDF, SaveRoute::Filter, "writer_pdf_Export", "", ".pdf"},
    {wdFormatDocument97, SaveRoute::Filter, "MS Word 97", "", ".doc"},
    {wdFormatDocumentDefault, SaveRoute::Filter, "MS Word 2007 XML", "", ".docx"},
    {wdFormatRTF, SaveRoute::Filter, "Rich Text Format", "", ".rtf"},
    {wdFormatOpenDocumentText, SaveRoute::Filter, "writer8", "", ".odt"},
    {wdFormatFilteredHTML, SaveRoute::Filter, "HTML (StarWriter)", "EmbedImages", ".htm"},
    {wdFormatWebArchive, SaveRoute::WebArchive, "HTML (StarWriter)", "", ".htm"},
    {wdFormatXPS, SaveRoute::Xps, "writer_pdf_Export", "", ".pdf"},
};
}  // namespace

const SaveFormat& SaveFormatOf(int fileFormat) {
    for (const SaveFormat& format : kFormats)
        if (format.number == fileFormat) return format;
    throw CommandFailed("no writer for save format " + std::to_string(fileFormat));
}

}  // namespace pw::word
