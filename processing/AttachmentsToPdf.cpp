#include "processing/AttachmentsToPdf.h"

#include "platform/office/Word.h"
#include "processing/NotAvailable.h"
#include "shared/Settings.h"

namespace pw {

std::string AttachmentsToPDF(ProcessRun& run, const std::string& document, const std::string& attachmentFolder,
                             std::int32_t format, const std::string&) {
    // Only attachments of a PDF output are ever converted; everything else is nothing to do.
    const auto& settings = *run.so.objSettings;
    if (document.empty() || attachmentFolder.empty() || format != word::wdFormatPDF ||
        settings.intExportAttachmentsToPDF == 0)
        return {};
    throw NotAvailable("Converting attachments to PDF");
}

}  // namespace pw
