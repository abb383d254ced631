// A control array of option buttons in one container: selecting one clears the others, as the platform does.
#pragma once

#include <string>

#include "platform/forms/Form.h"

namespace pw::forms {

// The name under which element `index` of the control array `name` is kept: "optOrientation(1)".
std::string ArrayElement(const std::string& name, int index);

// A view of the buttons name(0) to name(count - 1) of a form; cheap to make, owns nothing.
class OptionGroup {
public:
    OptionGroup(Form& form, std::string name, int count) : form_(form), name_(std::move(name)), count_(count) {}

    int Count() const { return count_; }
    // Raises error 340 for an index outside the array, as the platform does.
    Control& operator[](int index) const;

    // What code does by setting a button's Value to True.
    void Select(int index) const;
    // The index of the selected button, or -1 when none is.
    int Selected() const;
    // Makes a user's click on one button clear the others; once, after the buttons are added.
    void WireClicks() const;

private:
    Form& form_;
    std::string name_;
    int count_;
};

}  // namespace pw::forms
