#include "platform/forms/OptionGroup.h"

#include "platform/core/Err.h"

namespace pw::forms {

namespace {
constexpr std::int32_t kNoSuchArrayElement = 340;
}  // namespace

std::string ArrayElement(const std::string& name, int index) { return name + "(" + std::to_string(index) + ")"; }

Control& OptionGroup::operator[](int index) const {
    if (index < 0 || index >= count_)
        throw Err(kNoSuchArrayElement, "Control array element '" + std::to_string(index) + "' doesn't exist",
                  form_.Name());
    return form_.control(ArrayElement(name_, index));
}

void OptionGroup::Select(int index) const {
    Control& chosen = (*this)[index];
    for (int i = 0; i < count_; ++i) (*this)[i].Value = 0;
    chosen.Value = 1;
}

int OptionGroup::Selected() const {
    for (int i = 0; i < count_; ++i) {
        if ((*this)[i].Value) return i;
    }
    return -1;
}

void OptionGroup::WireClicks() const {
    for (int i = 0; i < count_; ++i) {
        // The group is a view: the handler keeps what it needs by value, not the view itself.
        (*this)[i].OnClick = [form = &form_, name = name_, count = count_, i] {
            OptionGroup(*form, name, count).Select(i);
        };
    }
}

}  // namespace pw::forms
