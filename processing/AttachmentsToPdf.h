// Turns an item's saved attachments into PDFs beside its document, merged, or appended to it.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// The attachment PDF list, the target PDF, or empty when nothing was done.
std::string AttachmentsToPDF(ProcessRun& run, const std::string& document, const std::string& attachmentFolder,
                             std::int32_t format, const std::string& mergedPdf);

}  // namespace pw
