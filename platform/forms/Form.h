// A headless form: controls and timers by name, the load, unload and close-box events, and Show.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace pw::forms {

class FormsRuntime;

enum class ShowMode { Modeless = 0, Modal = 1 };

// Mouse pointers, with the platform's numbers.
enum MousePointerShape : int { vbDefault = 0, vbHourglass = 11 };

// Why a form is asked whether it may unload, with the platform's numbers.
enum class UnloadMode { CloseBox = 0, Code = 1 };

class Form {
public:
    Form(FormsRuntime& runtime, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    FormsRuntime& Runtime() const { return runtime_; }

    std::string Caption;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int MousePointer = vbDefault;
    bool Visible() const { return visible_; }
    bool Loaded() const { return loaded_; }

    Control& control(const std::string& name);
    const Control& control(const std::string& name) const;
    bool hasControl(const std::string& name) const;
    const std::vector<Control*>& controls() const { return order_; }
    // True when the control and every container it lies in are visible: what a user can see of it.
    bool Shows(const Control& control) const;
    Timer& timer(const std::string& name);
    // True while one of the form's timers is enabled.
    bool TimersEnabled() const;

    // Raises the load event the first time; a form that is unloaded loads again on its next use.
    void Load();
    // Loads if needed and shows; a modal show returns when the form is hidden or unloaded.
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide();
    // Asks the form, which may refuse; otherwise raises the unload event and leaves the form unloaded
    // (its controls keep their state). True when the form is unloaded afterwards.
    bool Unload();
    // The user pressed the window's close box: the same, asked with that reason.
    void PressCloseBox();

private:
    friend class FormsRuntime;
    void pollTimers(std::int64_t nowMs);
    bool UnloadFor(UnloadMode mode);

protected:
    Control& add(std::string name, ControlKind kind);
    Control& add(std::string name, ControlKind kind, std::string container);
    Timer& addTimer(std::string name);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Set cancel to keep the form loaded.
    virtual void Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}

private:
    FormsRuntime& runtime_;
    std::string name_;
    std::map<std::string, std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::map<std::string, std::unique_ptr<Timer>> timers_;
    bool loaded_ = false;
    bool visible_ = false;
};

}  // namespace pw::forms
