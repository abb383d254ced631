// The size and orientation of an office page style, which Word's and Excel's page setups both change.
#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include "platform/office/PaperSizes.h"

namespace pw::office {

using PropertySet = css::uno::Reference<css::beans::XPropertySet>;

// Call these inside OfficeSession::Call: they talk to the office.
bool IsLandscape(const PropertySet& style);
word::PageDimensions PageOf(const PropertySet& style);
// `page` already turned for the orientation (word::Oriented).
void SetPage(const PropertySet& style, word::PageDimensions page, bool landscape);

}  // namespace pw::office
