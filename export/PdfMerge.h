// Merging Outlook items into one PDF through a job for the processing executable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// What a merge acts on: an explorer's selection, or one item on its own.
using MergeItems = std::variant<std::shared_ptr<outlook::Selection>, std::shared_ptr<outlook::Item>>;

// Saves each item as HTML in the temporary folder, writes a job listing one PDF conversion per item
// and the final PDF, and starts the processing executable on it without waiting. The final PDF is:
// with `forward`, a fresh name in the temporary folder, the merged PDF then going to a new mail;
// with `append`, `pdfPath` or, when that is empty, an existing PDF the user picks, the items' pages
// going after its own; otherwise a file the user names, asked whether to overwrite it when it
// exists. Unless forwarding, the items' attachments are saved beside the final PDF as the settings
// say, for an `automatic` export (a monitored folder's growing PDF) only when the settings do not
// exclude them there. A cancelled dialog or an empty selection ends quietly, and so does a merge
// during whose yield the add-in was shut down; errors are reported, and then nothing is started.
// `beforeStart` is told the job file once it is saved, before the executable starts on it. The job
// file when the executable was started on it, else the empty text.
std::string MergeItemsInOnePDF(SharedObjects& so, const MergeItems& items, bool forward, bool append,
                               const std::string& pdfPath, bool automatic = false,
                               const std::function<void(const std::string&)>& beforeStart = {});

}  // namespace pw
