// Stands in for Office's command bars: an explorer's bars, their controls, buttons with their Click event
// and popups, with the properties the system sets. Members raise pw::Err as Office raises; every member
// of a control or bar that was deleted fails.
#pragma once

#include <memory>
#include <string>

#include "platform/com/Object.h"
#include "platform/core/Event.h"

namespace pw::commandbars {

// Office's numbers.
enum MsoControlType : int { msoControlButton = 1, msoControlPopup = 10 };
enum MsoButtonStyle : int { msoButtonIcon = 1, msoButtonCaption = 2, msoButtonIconAndCaption = 3 };
enum MsoBarPosition : int { msoBarLeft = 0, msoBarTop = 1, msoBarRight = 2, msoBarBottom = 3, msoBarFloating = 4 };
enum MsoButtonState : int { msoButtonUp = 0, msoButtonDown = -1 };
enum MsoCommandBarButtonHyperlinkType : int {
    msoCommandBarButtonHyperlinkNone = 0,
    msoCommandBarButtonHyperlinkOpen = 1
};

class CommandBarButton;
class CommandBarControls;

class CommandBarControl : public com::Object {
public:
    virtual MsoControlType Type() const = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string TooltipText() const = 0;
    virtual void SetTooltipText(const std::string& text) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool BeginGroup() const = 0;
    virtual void SetBeginGroup(bool beginGroup) = 0;
    // Takes the control, and a popup's controls, off its bar.
    virtual void Delete() = 0;
};

// The user clicked the button; a handler may set the flag to cancel the button's built-in action.
struct CommandBarButtonEvents {
    Event<const std::shared_ptr<CommandBarButton>&, bool&> Click;
};

class CommandBarButton : public CommandBarControl {
public:
    virtual MsoButtonStyle Style() const = 0;
    virtual void SetStyle(MsoButtonStyle style) = 0;
    virtual int FaceId() const = 0;
    virtual void SetFaceId(int faceId) = 0;
    virtual MsoButtonState State() const = 0;
    virtual void SetState(MsoButtonState state) = 0;
    virtual MsoCommandBarButtonHyperlinkType HyperlinkType() const = 0;
    virtual void SetHyperlinkType(MsoCommandBarButtonHyperlinkType type) = 0;
    // Whether the button shows the face Office gives a control of its id.
    virtual bool BuiltInFace() const = 0;
    virtual void SetBuiltInFace(bool builtIn) = 0;
    virtual CommandBarButtonEvents& Events() = 0;
};

class CommandBarPopup : public CommandBarControl {
public:
    virtual std::shared_ptr<CommandBarControls> Controls() = 0;
};

// Counted from 1.
class CommandBarControls : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<CommandBarControl> Item(int index) const = 0;
    // A new custom control of the type at the end (no `before`); `id` 1 is a custom control.
    virtual std::shared_ptr<CommandBarControl> Add(MsoControlType type, int id, bool temporary) = 0;
};

class CommandBar : public com::Object {
public:
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<CommandBarControls> Controls() = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int RowIndex() const = 0;
    virtual void SetRowIndex(int rowIndex) = 0;
    virtual int Top() const = 0;
    virtual void SetTop(int top) = 0;
    virtual int Left() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void Delete() = 0;
};

// An explorer's bars, counted from 1.
class CommandBars : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<CommandBar> Item(int index) const = 0;
    virtual std::shared_ptr<CommandBar> Add(const std::string& name, MsoBarPosition position, bool menuBar,
                                            bool temporary) = 0;
};

}  // namespace pw::commandbars
