/*
 * Wraps a presentation open in the office as PowerPoint's Presentation. Export accepts only the
 * options the PDF filter's defaults already give, and rejects any other with an invalid-procedure
 * error. Every member reaches the component through Open, which raises once Close has run. The
 * destructor closes a presentation still open and ignores its errors.
 */
#include "platform/office/libreoffice/ImpressPresentation.h"

#include <com/sun/star/util/XCloseable.hpp>

#include <string>

#include "platform/core/IgnoreErr.h"
#include "platform/office/SaveFormats.h"
#include "platform/office/WordErrors.h"
#include "platform/office/libreoffice/DocumentExport.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/RaisedAs.h"

namespace pw::office {

namespace {
// The filter's defaults are what the conversion asks for: every visible slide, one page each.
constexpr word::SaveFormat kPdf{powerpoint::ppFixedFormatTypePDF, word::SaveRoute::Filter, "impress_pdf_Export", "",
                                ".pdf"};

// Builds an InvalidProcedureCall error with PowerPoint's source, naming the rejected option in its
// message.
Err InvalidArgument(const std::string& what) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument (" + what + ")",
               std::string(kPowerPointSource));
}

// The checks run in order and the first mismatch raises. For example, OutputType slides with
// RangeType other than ppPrintAll raises on RangeType.
void CheckWritable(const powerpoint::FixedFormatExport& options) {
    if (options.FixedFormatType != powerpoint::ppFixedFormatTypePDF)
        throw InvalidArgument("FixedFormatType " + std::to_string(options.FixedFormatType));
    if (options.OutputType != powerpoint::ppPrintOutputSlides)
        throw InvalidArgument("OutputType " + std::to_string(options.OutputType));
    if (options.RangeType != powerpoint::ppPrintAll) throw InvalidArgument("RangeType " + std::to_string(options.RangeType));
    if (!options.SlideShowName.empty()) throw InvalidArgument("SlideShowName");
    if (options.PrintHiddenSlides) throw InvalidArgument("PrintHiddenSlides");
    if (options.UseISO19005_1) throw InvalidArgument("UseISO19005_1");
}
}  // namespace

ImpressPresentation::~ImpressPresentation() {
    // component_ is set only while Close has not run.
    if (component_.is()) IgnoreErr("close a presentation left open", [&] { Close(); });
}

const css::uno::Reference<css::lang::XComponent>& ImpressPresentation::Open() const {
    if (!component_.is()) throw word::Disconnected("the presentation is closed");
    return component_;
}

void ImpressPresentation::ExportAsFixedFormat(const powerpoint::FixedFormatExport& options) {
    // The options are checked before Open, so bad options raise the invalid-argument error even on
    // a closed presentation.
    CheckWritable(options);
    RaisedAs(kPowerPointSource, [&] { ExportDocument(*session_, Open(), kPdf, options.Path); });
}

void ImpressPresentation::Close() {
    RaisedAs(kPowerPointSource, [&] {
        css::uno::Reference<css::lang::XComponent> component = Open();
        // The reference is cleared before the remote close. A failed close still leaves the
        // presentation closed, the destructor does not retry, and a second Close raises
        // disconnection.
        component_.clear();
        session_->Call("Close", [&] {
            css::uno::Reference<css::util::XCloseable>(component, css::uno::UNO_QUERY_THROW)->close(true);
        });
    });
}

}  // namespace pw::office
