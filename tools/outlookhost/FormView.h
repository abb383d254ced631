// A form as the person at the host sees it: one line per control it shows, with its caption and value.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace pw::host {

// What one control shows, by its name (which a click answer names).
struct ControlLine {
    std::string name;
    std::string text;  // "lblWarning (label): Please specify a destination folder!"
};

// The controls the form shows now, in the order the form lays them out: each visible control whose
// containers are visible too, save pictures and labels or frames without a caption, which show no text.
std::vector<ControlLine> ShownControls(const forms::Form& form);

// What changed from `before` to `after`: the lines of controls that appeared or show something else,
// and "name: no longer shown" for those that went.
std::vector<std::string> ChangedLines(const std::vector<ControlLine>& before, const std::vector<ControlLine>& after);

// Text on one line: its line breaks shown as " / ".
std::string OneLine(const std::string& text);

// A caption as it shows: "&&" is one ampersand, "&" before a letter marks the access key and shows nothing.
std::string ShownCaption(const std::string& caption);

}  // namespace pw::host
