// The classes of the command-bar model: buttons, popups, their collections, bars and an explorer's bars.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/commandbars/sim/ControlModel.h"

namespace pw::commandbars::sim {

class SimControls;

// A failure a test asks for: the control added after `skip` more adds, on any bar or popup of one
// window, raises `err`.
struct AddFault {
    int skip = 0;
    std::optional<Err> err;
    void Check();
};

class SimButton final : public ControlModel<CommandBarButton>, public std::enable_shared_from_this<SimButton> {
public:
    SimButton() : ControlModel("_CommandBarButton") {}
    MsoControlType Type() const override { return msoControlButton; }
    MsoButtonStyle Style() const override;
    void SetStyle(MsoButtonStyle style) override;
    int FaceId() const override;
    void SetFaceId(int faceId) override;
    MsoButtonState State() const override;
    void SetState(MsoButtonState state) override;
    MsoCommandBarButtonHyperlinkType HyperlinkType() const override;
    void SetHyperlinkType(MsoCommandBarButtonHyperlinkType type) override;
    bool BuiltInFace() const override;
    void SetBuiltInFace(bool builtIn) override;
    CommandBarButtonEvents& Events() override { return events_; }
    void Delete() override;

    std::weak_ptr<SimControls> owner;

private:
    MsoButtonStyle style_ = msoButtonIcon;
    int faceId_ = 0;
    MsoButtonState state_ = msoButtonUp;
    MsoCommandBarButtonHyperlinkType hyperlink_ = msoCommandBarButtonHyperlinkNone;
    bool builtInFace_ = false;
    CommandBarButtonEvents events_;
};

class SimPopup final : public ControlModel<CommandBarPopup>, public std::enable_shared_from_this<SimPopup> {
public:
    explicit SimPopup(std::shared_ptr<AddFault> fault);
    MsoControlType Type() const override { return msoControlPopup; }
    std::shared_ptr<CommandBarControls> Controls() override;
    void Delete() override;
    void MarkDeleted() override;

    std::weak_ptr<SimControls> owner;

private:
    std::shared_ptr<SimControls> controls_;
};

class SimControls final : public CommandBarControls, public std::enable_shared_from_this<SimControls> {
public:
    explicit SimControls(std::shared_ptr<AddFault> fault) : fault_(std::move(fault)) {}
    int Count() const override;
    std::shared_ptr<CommandBarControl> Item(int index) const override;
    std::shared_ptr<CommandBarControl> Add(MsoControlType type, int id, bool temporary) override;

    void Remove(const CommandBarControl* control);
    // Every control deleted, as their bar or popup goes.
    void DeleteAll();
    // Fails once the bar or popup holding it is gone.
    bool gone = false;

private:
    std::shared_ptr<AddFault> fault_;
    std::vector<std::shared_ptr<CommandBarControl>> controls_;
};

class SimBars;

class SimBar final : public CommandBar, public std::enable_shared_from_this<SimBar> {
public:
    SimBar(std::string name, int position, int rowIndex, std::shared_ptr<AddFault> fault);
    std::string Name() const override;
    std::shared_ptr<CommandBarControls> Controls() override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    int Position() const override;
    void SetPosition(int position) override;
    int RowIndex() const override;
    void SetRowIndex(int rowIndex) override;
    int Top() const override;
    void SetTop(int top) override;
    int Left() const override;
    void SetLeft(int left) override;
    void Delete() override;

    std::weak_ptr<SimBars> owner;

private:
    void Check(const char* member) const;

    std::string name_;
    std::shared_ptr<SimControls> controls_;
    bool visible_ = false, deleted_ = false;
    int position_, rowIndex_, top_, left_ = 0;
};

class SimBars final : public CommandBars, public std::enable_shared_from_this<SimBars> {
public:
    int Count() const override { return static_cast<int>(bars_.size()); }
    std::shared_ptr<CommandBar> Item(int index) const override;
    std::shared_ptr<CommandBar> Add(const std::string& name, MsoBarPosition position, bool menuBar,
                                    bool temporary) override;
    void Remove(const CommandBar* bar);
    AddFault& Fault() { return *fault_; }

private:
    std::shared_ptr<AddFault> fault_ = std::make_shared<AddFault>();
    std::vector<std::shared_ptr<CommandBar>> bars_;
};

}  // namespace pw::commandbars::sim
