/*
 * Opens a file as a PowerPoint presentation. It starts or reuses the office through the
 * LazySession, loads the file hidden with the presentation document service asked for, and keeps
 * the result only when it supplies a presentation. WithWindow is ignored.
 */
#include "platform/office/libreoffice/ImpressPresentations.h"

#include <com/sun/star/presentation/XPresentationSupplier.hpp>

#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/HiddenLoad.h"
#include "platform/office/libreoffice/ImpressPresentation.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

std::shared_ptr<powerpoint::Presentation> ImpressPresentations::Open(const std::string& FileName, int) {
    return RaisedAs(kPowerPointSource, [&]() -> std::shared_ptr<powerpoint::Presentation> {
        std::shared_ptr<OfficeSession> session = session_->Get();
        css::uno::Reference<css::lang::XComponent> component = LoadHidden(
            *session, FileName, "Presentations.Open",
            {lo::Property("DocumentService",
                          css::uno::Any(lo::Ou("com.sun.star.presentation.PresentationDocument")))});
        // The service asked for is a load property, not a guarantee. A component that supplies no
        // presentation is closed and reported as not a presentation.
        if (!css::uno::Reference<css::presentation::XPresentationSupplier>(component, css::uno::UNO_QUERY).is()) {
            CloseUnwanted(*session, component, "Presentations.Open");
            throw word::CommandFailed(FileName + " is not a presentation");
        }
        // The presentation holds the started session itself, not the LazySession.
        return std::make_shared<ImpressPresentation>(session, component);
    });
}

}  // namespace pw::office
