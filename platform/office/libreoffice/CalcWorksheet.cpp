#include "platform/office/libreoffice/CalcWorksheet.h"

#include "platform/office/libreoffice/CalcColumns.h"
#include "platform/office/libreoffice/CalcPageSetup.h"

namespace pw::office {

std::shared_ptr<excel::PageSetup> CalcWorksheet::PageSetup() {
    return std::make_shared<CalcPageSetup>(session_, document_, sheet_);
}

std::shared_ptr<excel::Range> CalcWorksheet::Columns() { return std::make_shared<CalcColumns>(session_, sheet_); }

}  // namespace pw::office
