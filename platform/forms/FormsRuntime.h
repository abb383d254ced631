// The forms runtime of one deliverable: its responder, its clock for timers, and its loaded forms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/forms/Responder.h"

namespace pw::forms {

class Form;

struct ScreenSize {
    int widthTwips = 1920 * 15;
    int heightTwips = 1080 * 15;
};

class FormsRuntime {
public:
    // The responder and clock must outlive the runtime.
    FormsRuntime(Responder& responder, const Clock& clock, std::string defaultTitle, ScreenSize screen = {});
    FormsRuntime(const FormsRuntime&) = delete;
    FormsRuntime& operator=(const FormsRuntime&) = delete;

    Responder& responder() const { return *responder_; }
    void setResponder(Responder& responder) { responder_ = &responder; }
    const Clock& clock() const { return clock_; }
    const ScreenSize& screen() const { return screen_; }

    // A box with an empty title shows the deliverable's short title.
    MsgBoxResult MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = {});

    // One turn of the message loop, as a yield gives it: timers of loaded forms run, then whatever
    // the message sources have waiting (a host's posted events). Handlers may yield again.
    void DoEvents();
    // A source of messages that each turn of the loop delivers; unhooked when the subscription goes.
    [[nodiscard]] Subscription AddMessageSource(std::function<void()> deliver);

    const std::vector<Form*>& loadedForms() const { return loaded_; }
    // Unloads the loaded forms, newest first, until one refuses; true when none is left.
    bool UnloadAll();

private:
    friend class Form;
    void registerLoaded(Form& form);
    void forget(Form& form);

    Responder* responder_;
    const Clock& clock_;
    std::string defaultTitle_;
    ScreenSize screen_;
    std::vector<Form*> loaded_;
    Event<> messageSources_;
};

}  // namespace pw::forms
