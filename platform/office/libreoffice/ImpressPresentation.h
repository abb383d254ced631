// PowerPoint's Presentation over one presentation open in the office.
#pragma once

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <memory>

#include "platform/office/PowerPoint.h"

namespace pw::office {

class OfficeSession;

class ImpressPresentation final : public powerpoint::Presentation {
public:
    ImpressPresentation(std::shared_ptr<OfficeSession> session, css::uno::Reference<css::lang::XComponent> component)
        : session_(std::move(session)), component_(std::move(component)) {}
    // Closes the presentation if Close did not.
    ~ImpressPresentation() override;

    void ExportAsFixedFormat(const powerpoint::FixedFormatExport& options) override;
    void Close() override;

private:
    // The presentation while it is open; raises the disconnection error once it is closed.
    const css::uno::Reference<css::lang::XComponent>& Open() const;

    std::shared_ptr<OfficeSession> session_;
    css::uno::Reference<css::lang::XComponent> component_;
};

}  // namespace pw::office
