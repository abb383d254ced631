#include "tools/outlookhost/FormView.h"

#include <optional>
#include <map>

namespace pw::host {

namespace {

using forms::Control;
using forms::ControlKind;

std::string Quoted(const std::string& text) { return "\"" + OneLine(text) + "\""; }

// The entry a list or combo box shows: its selected one, else what its text holds.
std::string ChosenEntry(const Control& control) {
    const int index = control.ListIndex;
    if (index >= 0 && index < static_cast<int>(control.List.size())) return control.List[static_cast<std::size_t>(index)];
    return control.Text;
}

// The column captions first, when the list has any, then its rows.
std::string Rows(const Control& list) {
    std::string columns;
    for (const std::string& caption : list.ColumnHeaders) columns += (columns.empty() ? "columns " : ", ") + Quoted(caption);
    if (!columns.empty()) columns += list.ListItems.empty() ? "; " : "; rows ";
    if (list.ListItems.empty()) return columns + "no rows";
    std::string rows = columns;
    for (std::size_t i = 0; i < list.ListItems.size(); ++i) {
        const forms::ListItem& item = list.ListItems[i];
        if (i > 0) rows += " | ";
        rows += OneLine(item.Text);
        for (const std::string& column : item.SubItems) rows += ", " + OneLine(column);
        if (static_cast<int>(i) == list.ListIndex) rows += " (selected)";
    }
    return rows;
}

// The kind as a user tells it, with its state; and what it says. Nothing for a control that shows no text.
struct Look {
    std::string kind;
    std::string text;
};

std::optional<Look> LookOf(const Control& control) {
    const std::string caption = OneLine(ShownCaption(control.Caption));
    switch (control.Kind()) {
        case ControlKind::Label:
            if (caption.empty()) return std::nullopt;
            return Look{"label", caption};
        case ControlKind::Frame:
            if (caption.empty()) return std::nullopt;
            return Look{"frame", caption};
        case ControlKind::TextBox: return Look{"text box", Quoted(control.Text)};
        case ControlKind::Button:
            // A picture button shows an icon; its tip says what it does.
            if (caption.empty() && !control.ToolTipText.empty()) return Look{"button", "tip " + Quoted(control.ToolTipText)};
            return Look{"button", caption};
        case ControlKind::CheckBox: return Look{control.Value ? "check box, ticked" : "check box, clear", caption};
        case ControlKind::OptionButton:
            return Look{control.Value ? "option button, selected" : "option button, clear", caption};
        case ControlKind::ComboBox:
            return Look{control.Style == forms::vbComboDropdownList ? "drop-down list" : "combo box",
                        Quoted(ChosenEntry(control))};
        case ControlKind::ListBox: return Look{"list box", Quoted(ChosenEntry(control))};
        case ControlKind::ProgressBar:
            return Look{"progress bar",
                        std::to_string(control.Value - control.Min) + " of " + std::to_string(control.Max - control.Min)};
        case ControlKind::ListView: return Look{"list view", Rows(control)};
        case ControlKind::PictureBox:
        case ControlKind::Image: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string OneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r') continue;
        out += c == '\n' ? std::string(" / ") : std::string(1, c);
    }
    return out;
}

std::string ShownCaption(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

std::vector<ControlLine> ShownControls(const forms::Form& form) {
    std::vector<ControlLine> lines;
    for (const Control* control : form.controls()) {
        if (!form.Shows(*control)) continue;
        const auto look = LookOf(*control);
        if (!look) continue;
        std::string text = control->Name() + " (" + look->kind + (control->Enabled ? "" : ", greyed") + ")";
        if (!look->text.empty()) text += ": " + look->text;
        lines.push_back({control->Name(), std::move(text)});
    }
    return lines;
}

std::vector<std::string> ChangedLines(const std::vector<ControlLine>& before, const std::vector<ControlLine>& after) {
    std::map<std::string, const std::string*> was, is;
    for (const ControlLine& line : before) was[line.name] = &line.text;
    for (const ControlLine& line : after) is[line.name] = &line.text;
    std::vector<std::string> changed;
    for (const ControlLine& line : after) {
        const auto old = was.find(line.name);
        if (old == was.end() || *old->second != line.text) changed.push_back(line.text);
    }
    for (const ControlLine& line : before) {
        if (!is.count(line.name)) changed.push_back(line.name + ": no longer shown");
    }
    return changed;
}

}  // namespace pw::host
