#include "platform/forms/FormsRuntime.h"

#include <algorithm>

#include "platform/forms/Form.h"

namespace pw::forms {

FormsRuntime::FormsRuntime(Responder& responder, const Clock& clock, std::string defaultTitle, ScreenSize screen)
    : responder_(&responder), clock_(clock), defaultTitle_(std::move(defaultTitle)), screen_(screen) {}

MsgBoxResult FormsRuntime::MsgBox(const std::string& prompt, int style, const std::string& title) {
    return responder_->MsgBox({prompt, style, title.empty() ? defaultTitle_ : title});
}

void FormsRuntime::DoEvents() {
    const auto now = clock_.NowMs();
    // A timer handler may unload forms: walk a copy and skip what has gone.
    auto forms = loaded_;
    for (Form* form : forms) {
        if (std::find(loaded_.begin(), loaded_.end(), form) == loaded_.end()) continue;
        form->pollTimers(now);
    }
    messageSources_.raise();
}

Subscription FormsRuntime::AddMessageSource(std::function<void()> deliver) {
    return messageSources_.subscribe(std::move(deliver));
}

bool FormsRuntime::UnloadAll() {
    while (!loaded_.empty()) {
        if (!loaded_.back()->Unload()) return false;
    }
    return true;
}

void FormsRuntime::registerLoaded(Form& form) {
    if (std::find(loaded_.begin(), loaded_.end(), &form) == loaded_.end()) loaded_.push_back(&form);
}

void FormsRuntime::forget(Form& form) { std::erase(loaded_, &form); }

}  // namespace pw::forms
