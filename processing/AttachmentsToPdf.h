// Turns an item's saved attachments into PDFs beside its document, merged, or appended to it.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// For a PDF document with attachment conversion switched on: works out where the attachment PDFs
// go (beside the base path, the merged PDF when given or else the document, or in a subfolder
// "<base>_Attachments_PDF" of it) and converts the attachment folder's files there. Gives the
// attachment PDF list (mode 0), the target PDF (mode 1, and mode 2 when a merger was started),
// or empty when nothing was done. Nothing is done for a document that was not written. An attachment
// folder outside the temporary folder is the user's: it is read, never changed, and its files are
// converted from copies in the temporary folder. Reports its errors as "Main.AttachmentsToPDF" and
// then gives empty.
std::string AttachmentsToPDF(ProcessRun& run, const std::string& document, const std::string& attachmentFolder,
                             std::int32_t format, const std::string& mergedPdf);

// Converts every supported file of the attachment folder, in name order, and by the attachment
// mode leaves the list (0), or has the PDFs merged into "<document base>_AttachmentsMerged.pdf" in
// the output folder (1) or appended to the document (2) by the merger. Reports its errors as
// "Main.ConvertAttachmentsToPDF" and then gives empty.
std::string ConvertAttachmentsToPDF(ProcessRun& run, const std::string& attachmentFolder,
                                    const std::string& outputFolder, const std::string& document);

// Takes the style elements out of an HTML attachment before it converts. Writes the file back only
// when it read some text and something changed.
void subRemoveHtmlStyles(ProcessRun& run, const std::string& path);

}  // namespace pw
