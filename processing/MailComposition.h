// The run's one outgoing mail: converted documents attached to it, then shown to the user.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// Attaches a file, or every file directly inside a folder, to the run's mail (made on first use, with
// Outlook started when it is not reached yet); what it attached goes when the mail is shown. A path
// that names neither is skipped. Reports its own errors.
void AttachFileToMail(ProcessRun& run, const std::string& path);

// Shows the run's mail (not modal), when there is one, and only then deletes what was attached to it
// from the temporary folder; a file given by hand stays. Raises when the mail cannot be shown: every
// attached file then stays.
void DisplayMail(ProcessRun& run);

// Attaches each path of a CRLF list in turn, yielding to the message loop before each.
void AttachMultipleFilesToMail(ProcessRun& run, const std::string& list);

// Attaches the attachment PDFs, then the output, and shows the mail when asked, unless the merger
// was started for the output's attachments: it then carries the forward flag and composes the mail.
// The output goes with the other attached files once the mail is shown.
void AttachPDFsToMail(ProcessRun& run, const std::string& output, const std::string& attachmentPdfs,
                      std::int32_t format, bool display);

}  // namespace pw
