// The size and orientation of an office page style, which Word's and Excel's page setups both change.
#pragma once

#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <vector>

#include "platform/office/PaperSizes.h"

namespace pw::office {

using PropertySet = css::uno::Reference<css::beans::XPropertySet>;
// Page styles are read and written several properties to one remote call.
using PageStyle = css::uno::Reference<css::beans::XMultiPropertySet>;

// Call these inside OfficeSession::Call: they talk to the office.
bool IsLandscape(const PageStyle& style);
word::PageDimensions PageOf(const PageStyle& style);
// `page` already turned for the orientation (word::Oriented).
void SetPage(const PageStyle& style, word::PageDimensions page, bool landscape);
// The room inside the margins (1/100 mm), where the text and its pictures go.
struct TextArea {
    sal_Int32 width = 0;
    sal_Int32 height = 0;
};
TextArea TextAreaOf(const PageStyle& style);
// The page styles a text document uses, Word's sections; the one its text starts with when it
// reports none in use.
std::vector<PageStyle> PageStylesInUse(const css::uno::Reference<css::lang::XComponent>& document);

}  // namespace pw::office
