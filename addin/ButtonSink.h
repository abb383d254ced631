// A command-bar button whose clicks an object of the add-in receives: setting it subscribes to the
// click, clearing it unsubscribes.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/commandbars/CommandBars.h"
#include "platform/core/Err.h"
#include "platform/core/Event.h"

namespace pw {

class ButtonSink {
public:
    using Handler = std::function<void(const std::shared_ptr<commandbars::CommandBarButton>&, bool&)>;

    void Set(std::shared_ptr<commandbars::CommandBarButton> button, Handler onClick) {
        Clear();
        if (button) click_ = button->Events().Click.subscribe(std::move(onClick));
        button_ = std::move(button);
    }
    void Clear() noexcept {
        click_.reset();
        button_.reset();
    }

    const std::shared_ptr<commandbars::CommandBarButton>& get() const { return button_; }
    commandbars::CommandBarButton* operator->() const { return button_.get(); }
    explicit operator bool() const { return static_cast<bool>(button_); }

private:
    std::shared_ptr<commandbars::CommandBarButton> button_;
    Subscription click_;
};

// A control the code takes as a button or a popup: error 13 when it is another kind, as assigning it
// to a variable of that type fails; nothing stays nothing.
inline std::shared_ptr<commandbars::CommandBarButton> AsButton(
    const std::shared_ptr<commandbars::CommandBarControl>& control) {
    if (!control) return nullptr;
    if (auto button = std::dynamic_pointer_cast<commandbars::CommandBarButton>(control)) return button;
    throw Err(errnum::TypeMismatch, "Type mismatch");
}

inline std::shared_ptr<commandbars::CommandBarPopup> AsPopup(
    const std::shared_ptr<commandbars::CommandBarControl>& control) {
    if (!control) return nullptr;
    if (auto popup = std::dynamic_pointer_cast<commandbars::CommandBarPopup>(control)) return popup;
    throw Err(errnum::TypeMismatch, "Type mismatch");
}

}  // namespace pw
