#include "platform/office/libreoffice/OfficePageSetup.h"

#include <string>
#include <vector>

#include "platform/office/PaperSizes.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/PageStyle.h"
#include "platform/office/libreoffice/Uno.h"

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
    session_->Call("PageSetup.PaperSize", [&] {
        // Word's page setup covers every section; the office's sections are the page styles in use.
        for (const PageStyle& style : parts_->PageStylesInUse()) {
            const bool landscape = IsLandscape(style);
            SetPage(style, word::Oriented(*sheet, landscape), landscape);
        }
    });
}

void OfficePageSetup::SetOrientation(int orientation) {
    if (orientation != word::wdOrientPortrait && orientation != word::wdOrientLandscape)
        throw InvalidValue("Orientation", orientation);
    const bool landscape = orientation == word::wdOrientLandscape;
    session_->Call("PageSetup.Orientation", [&] {
        for (const PageStyle& style : parts_->PageStylesInUse())
            SetPage(style, word::Oriented(PageOf(style), landscape), landscape);
    });
}

}  // namespace pw::office
