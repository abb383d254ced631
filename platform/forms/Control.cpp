#include "platform/forms/Control.h"

#include "platform/core/Err.h"

namespace pw::forms {

void Control::Click() {
    if (!Visible || !Enabled) return;
    if (kind_ == ControlKind::CheckBox) Value = Value ? 0 : 1;
    if (kind_ == ControlKind::OptionButton) Value = 1;
    if (OnClick) OnClick();
}

void Control::Type(std::string text) {
    if (!Visible || !Enabled) return;
    Text = std::move(text);
    if (OnChange) OnChange();
}

void Control::ClickItem(int index) {
    if (!Visible || !Enabled || index < 0 || index >= static_cast<int>(ListItems.size())) return;
    ListIndex = index;
    if (OnItemClick) OnItemClick(index);
}

void Control::SetText(std::string text) {
    if (kind_ == ControlKind::ComboBox && Style == vbComboDropdownList)
        throw Err(383, "'Text' property is read-only", name_);
    Text = std::move(text);
}

void Timer::SetInterval(int ms) {
    interval_ = ms;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void Timer::Restart() { restart_ = true; }

void Timer::Poll(std::int64_t nowMs) {
    if (!enabled_ || interval_ <= 0) return;
    if (restart_) {
        dueMs_ = nowMs + interval_;
        restart_ = false;
        return;
    }
    if (nowMs < dueMs_) return;
    dueMs_ = nowMs + interval_;
    if (OnTimer) OnTimer();
}

}  // namespace pw::forms
