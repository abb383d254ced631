#include "platform/forms/Control.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"

namespace pw::forms {
namespace {

TEST(ControlTest, CodeCannotSetTheTextOfADropDownList) {
    Control combo("cmbFormat", ControlKind::ComboBox);
    combo.List = {"PDF"};
    combo.Style = vbComboDropdownList;
    try {
        combo.SetText("PDF");
        FAIL() << "a drop-down list took a text";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), 383);
    }
    EXPECT_EQ(combo.Text, "");
}

TEST(ControlTest, CodeSetsTheTextOfOtherCombosAndBoxes) {
    for (int style : {vbComboDropdown, vbComboSimple}) {
        Control combo("cmbFormat", ControlKind::ComboBox);
        combo.Style = style;
        combo.SetText("anything");
        EXPECT_EQ(combo.Text, "anything");
    }
    Control box("txtName", ControlKind::TextBox);
    box.Style = vbComboDropdownList;  // the style means nothing outside a combo box
    box.SetText("name");
    EXPECT_EQ(box.Text, "name");
}

}  // namespace
}  // namespace pw::forms
