#include "platform/office/libreoffice/OfficePageSetup.h"

#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/office/PaperSizes.h"
#include "platform/office/WordErrors.h"

namespace pw::office {

namespace {
Err InvalidValue(const std::string& what, int value) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument (" + what + " " + std::to_string(value) + ")",
               "Microsoft Word");
}
}  // namespace

PendingSteps& OfficePageSetup::Pending() const {
    const std::shared_ptr<PendingSteps> pending = pending_.lock();
    if (!pending) throw word::Disconnected("the document is closed");
    return *pending;
}

void OfficePageSetup::SetPaperSize(int paperSize) {
    const std::optional<word::PageDimensions> sheet = word::PaperDimensions(paperSize);
    if (!sheet) throw InvalidValue("PaperSize", paperSize);
    Pending().push_back(PaperOfPages(document_, *sheet));
}

void OfficePageSetup::SetOrientation(int orientation) {
    if (orientation != word::wdOrientPortrait && orientation != word::wdOrientLandscape)
        throw InvalidValue("Orientation", orientation);
    Pending().push_back(OrientationOfPages(document_, orientation == word::wdOrientLandscape));
}

}  // namespace pw::office
