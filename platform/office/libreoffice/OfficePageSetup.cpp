#include "platform/office/libreoffice/OfficePageSetup.h"

#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/office/PaperSizes.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

namespace {
Err InvalidValue(const std::string& what, int value) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument (" + what + " " + std::to_string(value) + ")",
               "Microsoft Word");
}
}  // namespace

void OfficePageSetup::SetPaperSize(int paperSize) {
    const std::optional<word::PageDimensions> sheet = word::PaperDimensions(paperSize);
    if (!sheet) throw InvalidValue("PaperSize", paperSize);
    SetPaperOfPages(*session_, document_, *sheet);
}

void OfficePageSetup::SetOrientation(int orientation) {
    if (orientation != word::wdOrientPortrait && orientation != word::wdOrientLandscape)
        throw InvalidValue("Orientation", orientation);
    SetOrientationOfPages(*session_, document_, orientation == word::wdOrientLandscape);
}

}  // namespace pw::office
