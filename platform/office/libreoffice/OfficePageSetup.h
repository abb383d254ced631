// Word's PageSetup of a whole document: the page styles the document uses. What is set travels with
// the document's next write (PendingSteps).
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Word.h"
#include "platform/office/libreoffice/OfficeSteps.h"

namespace pw::office {

class OfficePageSetup final : public word::PageSetup {
public:
    // `pending`: the open document's steps for its next write; gone once it is closed.
    OfficePageSetup(css::uno::Reference<css::lang::XComponent> document, std::weak_ptr<PendingSteps> pending)
        : document_(std::move(document)), pending_(std::move(pending)) {}

    void SetPaperSize(int paperSize) override;
    void SetOrientation(int orientation) override;

private:
    // Raises the disconnection error once the document is closed.
    PendingSteps& Pending() const;

    css::uno::Reference<css::lang::XComponent> document_;
    std::weak_ptr<PendingSteps> pending_;
};

}  // namespace pw::office
