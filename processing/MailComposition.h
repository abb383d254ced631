// The run's one outgoing mail: converted documents attached to it, then shown to the user.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// Attaches the file to the run's mail (made on first use) and deletes it.
void AttachFileToMail(ProcessRun& run, const std::string& path);

// Attaches the output and its attachment PDFs as the attachment mode says, and shows the mail.
void AttachPDFsToMail(ProcessRun& run, const std::string& output, const std::string& attachmentPdfs,
                      std::int32_t format, bool display);

}  // namespace pw
