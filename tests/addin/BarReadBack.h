// A command bar read back as its user sees it: each control one line of its caption and properties.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/commandbars/CommandBars.h"

namespace pw::test {

// "caption | style face | tooltip" and the flags that are set: "group", "disabled", "hidden",
// "built-in face", "hyperlink"; a popup reads "caption >".
inline std::string Describe(const commandbars::CommandBarControl& control) {
    using namespace commandbars;
    std::string line = control.Caption();
    if (control.Type() == msoControlPopup) {
        line += " >";
    } else if (const auto* button = dynamic_cast<const CommandBarButton*>(&control)) {
        static const char* const kStyles[] = {"", "icon", "caption", "icon and caption"};
        line += std::string(" | ") + kStyles[button->Style()];
        if (button->Style() != msoButtonCaption) line += " " + std::to_string(button->FaceId());
        line += " | " + button->TooltipText();
        if (button->BuiltInFace()) line += " | built-in face";
        if (button->HyperlinkType() == msoCommandBarButtonHyperlinkOpen) line += " | hyperlink";
    }
    if (control.BeginGroup()) line += " | group";
    if (!control.Enabled()) line += " | disabled";
    if (!control.Visible()) line += " | hidden";
    return line;
}

inline std::vector<std::string> Describe(commandbars::CommandBarControls& controls) {
    std::vector<std::string> lines;
    for (int i = 1; i <= controls.Count(); ++i) lines.push_back(Describe(*controls.Item(i)));
    return lines;
}

// The captions of the rows a user sees when opening the popup.
inline std::vector<std::string> VisibleRows(commandbars::CommandBarPopup& popup) {
    std::vector<std::string> rows;
    const auto controls = popup.Controls();
    for (int i = 1; i <= controls->Count(); ++i)
        if (controls->Item(i)->Visible()) rows.push_back(controls->Item(i)->Caption());
    return rows;
}

}  // namespace pw::test
