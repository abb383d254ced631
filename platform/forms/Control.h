// A control of a headless form: the state the code reads and writes, and the events it raises.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pw::forms {

enum class ControlKind { Label, TextBox, Button, CheckBox, OptionButton, ComboBox, ListBox, Frame, PictureBox, Image, ProgressBar, ListView };

// Combo-box styles, with the platform's numbers.
enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// One row of a list view.
struct ListItem {
    std::string Text;
    std::string Tag;
    std::string Key = {};                    // the row's own name; empty when it was given none
    std::string SmallIcon = {};              // the key of its icon in the list's image list
    std::vector<std::string> SubItems = {};  // the texts of the columns after the first
};

class Control {
public:
    Control(std::string name, ControlKind kind) : name_(std::move(name)), kind_(kind) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }

    std::string Caption;
    std::string Text;
    int Value = 0;  // check box and option button state, progress bar position
    int Min = 0, Max = 100;  // progress bar range
    bool Visible = true;
    bool Enabled = true;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::string> List;  // combo and list box items
    int ListIndex = -1;
    int Style = vbComboDropdown;      // combo box: a drop-down list offers only its list entries
    std::vector<ListItem> ListItems;  // list-view rows; ListIndex is the selected one
    std::vector<std::string> ColumnHeaders;  // a list view's column captions in report view, first column first
    std::string Tag;
    std::string ToolTipText;
    // The frame or picture box of the form it lies in, by name; empty when it lies on the form itself.
    std::string Container;

    // The form's handlers, set by the form that owns the control.
    std::function<void()> OnClick;
    std::function<void()> OnChange;
    // A list view's row clicked: its index in ListItems.
    std::function<void(int)> OnItemClick;

    // Places the control, as the platform's Move does, in twips.
    void Move(int left, int top, int width, int height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }

    // What a user does: a click reaches the handler only on a visible, enabled control.
    void Click();
    void Type(std::string text);
    // Selects the list view's row and reports the click on it.
    void ClickItem(int index);

    // What code does: a drop-down list's text is read-only to code (error 383).
    void SetText(std::string text);

private:
    std::string name_;
    ControlKind kind_;
};

// A timer raises its Tick every Interval milliseconds of the runtime's clock while enabled.
class Timer {
public:
    explicit Timer(std::string name) : name_(std::move(name)) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    int Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetInterval(int ms);
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

    // Called by the runtime with the clock's time; raises the event once when due.
    void Poll(std::int64_t nowMs);

private:
    void Restart();

    std::string name_;
    int interval_ = 0;
    bool enabled_ = false;
    bool restart_ = true;
    std::int64_t dueMs_ = 0;
};

}  // namespace pw::forms
