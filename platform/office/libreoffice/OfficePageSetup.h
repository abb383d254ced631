// Word's PageSetup of a whole document: the page styles the document uses.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/Word.h"

namespace pw::office {

class OfficeSession;

class OfficePageSetup final : public word::PageSetup {
public:
    OfficePageSetup(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> document)
        : session_(std::move(session)), document_(std::move(document)) {}

    void SetPaperSize(int paperSize) override;
    void SetOrientation(int orientation) override;

private:
    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> document_;
};

}  // namespace pw::office
