// The model of one command-bar control: the properties every control has, and the deleted state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/commandbars/CommandBars.h"
#include "platform/core/Err.h"

namespace pw::commandbars::sim {

// Raised by a member of a control or bar that was deleted, as Office fails.
Err Gone(const std::string& member, const std::string& object);

// The state a control's members read and write; `deleted` once it is off its bar.
struct ControlState {
    std::string caption, tooltip;
    bool visible = true, enabled = true, beginGroup = false, deleted = false;
};

// Implements the members of CommandBarControl for a control class `Base` over a ControlState.
template <class Base>
class ControlModel : public Base {
public:
    explicit ControlModel(const char* className) : className_(className) {}

    std::string Caption() const override { return Live("Caption").caption; }
    void SetCaption(const std::string& caption) override { Live("Caption").caption = caption; }
    std::string TooltipText() const override { return Live("TooltipText").tooltip; }
    void SetTooltipText(const std::string& text) override { Live("TooltipText").tooltip = text; }
    bool Visible() const override { return Live("Visible").visible; }
    void SetVisible(bool visible) override { Live("Visible").visible = visible; }
    bool Enabled() const override { return Live("Enabled").enabled; }
    void SetEnabled(bool enabled) override { Live("Enabled").enabled = enabled; }
    bool BeginGroup() const override { return Live("BeginGroup").beginGroup; }
    void SetBeginGroup(bool beginGroup) override { Live("BeginGroup").beginGroup = beginGroup; }

    bool Deleted() const { return state_.deleted; }
    // Marks it deleted; the collection holding it removes it.
    virtual void MarkDeleted() { state_.deleted = true; }

protected:
    ControlState& Live(const char* member) const {
        if (state_.deleted) throw Gone(member, className_);
        return state_;
    }

private:
    const char* className_;
    mutable ControlState state_;
};

}  // namespace pw::commandbars::sim
