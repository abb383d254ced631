// What the export engine reads of the format table: extension, save-dialog filter, the output name.
#pragma once

#include <cstdint>
#include <string>

#include "shared/SharedObjects.h"

namespace pw {

// ".pdf" for 17, and so on; the empty text for a number outside the table.
std::string GetExtensionForFormat(std::int16_t format);

// The save-format's dialog filter ("Portable Document (*.pdf)|*.pdf"); empty outside the table.
std::string FilterForFormat(std::int16_t format);

// Shows the save-file dialog with the format's filter and gives the chosen file, or the empty text
// when cancelled; a number outside the table shows no dialog.
std::string GetSaveFileNameForFormat(SharedObjects& so, std::int16_t format);

// The path without its extension when that extension (in any case) is the format's own; any other
// path as it is, so "report.doc" chosen for a PDF stays "report.doc". For HTM, ".html" is its own too.
std::string RemoveFormatExtension(const std::string& path, std::int16_t format);

}  // namespace pw
