#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/core/Err.h"
#include "platform/forms/FormsRuntime.h"

namespace pw::forms {

Form::Form(FormsRuntime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

Form::~Form() { runtime_.forget(*this); }

Control& Form::add(std::string name, ControlKind kind) {
    auto control = std::make_unique<Control>(name, kind);
    Control& ref = *control;
    order_.push_back(&ref);
    controls_[std::move(name)] = std::move(control);
    return ref;
}

Control& Form::add(std::string name, ControlKind kind, std::string container) {
    Control& control = add(std::move(name), kind);
    control.Container = std::move(container);
    return control;
}

Timer& Form::addTimer(std::string name) {
    auto timer = std::make_unique<Timer>(name);
    Timer& ref = *timer;
    timers_[std::move(name)] = std::move(timer);
    return ref;
}

Control& Form::control(const std::string& name) {
    auto it = controls_.find(name);
    if (it == controls_.end()) throw Err(errnum::ObjectRequired, "Control not found: " + name, name_);
    return *it->second;
}

const Control& Form::control(const std::string& name) const { return const_cast<Form*>(this)->control(name); }

bool Form::hasControl(const std::string& name) const { return controls_.count(name) != 0; }

bool Form::Shows(const Control& control) const {
    // Containers nest no deeper than the form has controls; a container named in a loop shows nothing.
    const Control* part = &control;
    for (std::size_t depth = 0; depth <= order_.size(); ++depth) {
        if (!part->Visible) return false;
        if (part->Container.empty()) return true;
        const auto container = controls_.find(part->Container);
        if (container == controls_.end()) return true;
        part = container->second.get();
    }
    return false;
}

Timer& Form::timer(const std::string& name) {
    auto it = timers_.find(name);
    if (it == timers_.end()) throw Err(errnum::ObjectRequired, "Timer not found: " + name, name_);
    return *it->second;
}

bool Form::TimersEnabled() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const auto& entry) { return entry.second->Enabled(); });
}

void Form::Load() {
    if (loaded_) return;
    loaded_ = true;
    runtime_.registerLoaded(*this);
    Form_Load();
}

void Form::Show(ShowMode mode) {
    Load();
    visible_ = true;
    if (mode != ShowMode::Modal) return;
    runtime_.responder().ShowModal(*this);
    if (loaded_ && visible_) PressCloseBox();
}

void Form::Hide() { visible_ = false; }

bool Form::Unload() { return UnloadFor(UnloadMode::Code); }

bool Form::UnloadFor(UnloadMode mode) {
    if (!loaded_) return true;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    visible_ = false;
    loaded_ = false;
    runtime_.forget(*this);
    for (auto& [name, timer] : timers_) timer->SetEnabled(false);
    Form_Unload();
    return true;
}

void Form::pollTimers(std::int64_t nowMs) {
    for (auto& [name, timer] : timers_) {
        if (!loaded_) return;
        timer->Poll(nowMs);
    }
}

void Form::PressCloseBox() { UnloadFor(UnloadMode::CloseBox); }

}  // namespace pw::forms
