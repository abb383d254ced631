// One growing PDF per single-PDF record: the first item converted into it, every later one appended.
#pragma once

#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "shared/MonitoredFolder.h"
#include "shared/SharedObjects.h"

namespace pw {

// The record's PDF: its destination folder, its single-PDF name cleaned as document names are and
// without a ".pdf" of its own, then ".pdf", the name the processing executable writes. The empty
// text when the name has nothing left after cleaning.
std::string SinglePdfPath(const cMonitoredFolder& record);

// While the PDF, its lock token or an earlier hand-over to it under way exists, the item goes as
// an append job; otherwise the token is written and the item converted into the PDF on its own. The
// token goes again when that hand-over fails. Every hand-over takes its place in the PDF's queue, so
// that the items' pages join the PDF in the order the items arrived, and that place goes with the
// executable started on it. A record whose name is empty after cleaning is passed over. Errors are raised.
void ExportToSinglePdf(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, const cMonitoredFolder& record);

}  // namespace pw
