// The command bars of Outlook's main window as a person at the host sees and clicks them: printed
// control by control, and clicked by their captions ("Export.../As Adobe Portable document (*.pdf)").
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::host {

// Prints each bar of the window that holds controls: its place, then its controls and the rows of
// its popups, with what is greyed, hidden or begins a group.
void PrintCommandBars(const std::shared_ptr<outlook::Explorer>& explorer, std::ostream& out);

// The buttons of the window's bars a click reaches now by their captions, one line per bar or popup
// that holds some: "bar \"B\": Settings | ...", "menu Export... on the bar \"B\": As Rich Text (*.rtf) | ..."
// (a popup's row is clicked as "Export.../As Rich Text (*.rtf)").
std::vector<std::string> ShownBarButtons(const std::shared_ptr<outlook::Explorer>& explorer);

enum class BarClick { NotFound, Clicked, NotShown, IsMenu };

// Clicks the button at the caption path on one of the window's bars, as a user can: only when the
// bar, every popup on the way and the button itself are shown, and the button is not greyed.
BarClick ClickBarControl(const std::shared_ptr<outlook::Explorer>& explorer, const std::string& captionPath,
                         std::ostream& out);

}  // namespace pw::host
