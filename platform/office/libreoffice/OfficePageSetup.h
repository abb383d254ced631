// Word's PageSetup of a whole document: the page styles the document uses.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>
#include <optional>
#include <vector>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/PageStyle.h"

namespace pw::office {

class OfficeSession;

class OfficePageSetup final : public word::PageSetup {
public:
    OfficePageSetup(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> document)
        : session_(std::move(session)), document_(std::move(document)) {}

    void SetPaperSize(int paperSize) override;
    void SetOrientation(int orientation) override;

private:
    // The page styles in use, asked of the office once: one remote call per style of the document.
    // Inside OfficeSession::Call only.
    const std::vector<PropertySet>& StylesInUse();

    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> document_;
    std::optional<std::vector<PropertySet>> stylesInUse_;
};

}  // namespace pw::office
