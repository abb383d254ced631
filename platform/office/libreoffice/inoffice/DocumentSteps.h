// The steps of a conversion as the office runs them inside itself (see StepProtocol.h for each).
#pragma once

#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/office/libreoffice/NamedValues.h"

namespace pw::office {

// Runs the step `arguments` name with them; its results as a list of named values, or nothing.
// Raises what the office raises, and IllegalArgumentException for a step it does not know.
css::uno::Any RunStep(const css::uno::Reference<css::uno::XComponentContext>& context, const NamedValues& arguments);

}  // namespace pw::office
