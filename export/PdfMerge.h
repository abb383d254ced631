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

// Where the merged PDF goes and who hears of its job; every flag is off unless named.
struct PdfMergeOptions {
    bool forward = false;                                   // the merged PDF goes to a new mail
    bool append = false;                                    // the items' pages go after an existing PDF's own
    std::string pdfPath{};                                  // the PDF to append to; empty: the user picks one
    bool automatic = false;                                 // a monitored folder's growing PDF
    std::function<void(const std::string&)> beforeStart{};  // told the saved job file
};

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
std::string MergeItemsInOnePDF(SharedObjects& so, const MergeItems& items, const PdfMergeOptions& options);

}  // namespace pw
