#include "platform/commandbars/sim/SimCommandBarModel.h"

#include <algorithm>

#include "platform/commandbars/SimCommandBars.h"
#include "platform/core/Deref.h"

namespace pw::commandbars::sim {

namespace {
// The height of a docked bar's row, in points.
constexpr int kRowHeight = 26;

Err OutOfRange(int index) {
    return Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", std::to_string(index));
}
}  // namespace

void AddFault::Check() {
    if (!err) return;
    if (skip-- > 0) return;
    const Err raised = std::move(*err);
    err.reset();
    throw raised;
}

Err Gone(const std::string& member, const std::string& object) {
    return Err(errnum::Unknown, "Method '" + member + "' of object '" + object + "' failed", "Office");
}

MsoButtonStyle SimButton::Style() const {
    Live("Style");
    return style_;
}
void SimButton::SetStyle(MsoButtonStyle style) {
    Live("Style");
    style_ = style;
}
int SimButton::FaceId() const {
    Live("FaceId");
    return faceId_;
}
void SimButton::SetFaceId(int faceId) {
    Live("FaceId");
    faceId_ = faceId;
}
MsoButtonState SimButton::State() const {
    Live("State");
    return state_;
}
void SimButton::SetState(MsoButtonState state) {
    Live("State");
    state_ = state;
}
MsoCommandBarButtonHyperlinkType SimButton::HyperlinkType() const {
    Live("HyperlinkType");
    return hyperlink_;
}
void SimButton::SetHyperlinkType(MsoCommandBarButtonHyperlinkType type) {
    Live("HyperlinkType");
    hyperlink_ = type;
}

bool SimButton::BuiltInFace() const {
    Live("BuiltInFace");
    return builtInFace_;
}
void SimButton::SetBuiltInFace(bool builtIn) {
    Live("BuiltInFace");
    builtInFace_ = builtIn;
}

void SimButton::Delete() {
    Live("Delete");
    MarkDeleted();
    if (auto controls = owner.lock()) controls->Remove(this);
}

SimPopup::SimPopup(std::shared_ptr<AddFault> fault)
    : ControlModel("CommandBarPopup"), controls_(std::make_shared<SimControls>(std::move(fault))) {}

std::shared_ptr<CommandBarControls> SimPopup::Controls() {
    Live("Controls");
    return controls_;
}

void SimPopup::Delete() {
    Live("Delete");
    MarkDeleted();
    if (auto controls = owner.lock()) controls->Remove(this);
}

void SimPopup::MarkDeleted() {
    ControlModel::MarkDeleted();
    controls_->DeleteAll();
}

int SimControls::Count() const {
    if (gone) throw Gone("Count", "CommandBarControls");
    return static_cast<int>(controls_.size());
}

std::shared_ptr<CommandBarControl> SimControls::Item(int index) const {
    if (gone) throw Gone("Item", "CommandBarControls");
    if (index < 1 || index > static_cast<int>(controls_.size())) throw OutOfRange(index);
    return controls_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CommandBarControl> SimControls::Add(MsoControlType type, int /*id: custom controls only*/,
                                                    bool /*temporary: the model keeps nothing between runs*/) {
    if (gone) throw Gone("Add", "CommandBarControls");
    fault_->Check();
    if (type == msoControlButton) {
        auto button = std::make_shared<SimButton>();
        button->owner = weak_from_this();
        controls_.push_back(button);
    } else if (type == msoControlPopup) {
        auto popup = std::make_shared<SimPopup>(fault_);
        popup->owner = weak_from_this();
        controls_.push_back(popup);
    } else {
        throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", "Add");
    }
    return controls_.back();
}

void SimControls::Remove(const CommandBarControl* control) {
    std::erase_if(controls_, [&](const auto& held) { return held.get() == control; });
}

void SimControls::DeleteAll() {
    gone = true;
    // A snapshot: marking a popup deleted empties its own list, not this one.
    const auto controls = std::exchange(controls_, {});
    for (const auto& control : controls) {
        if (auto button = std::dynamic_pointer_cast<SimButton>(control)) button->MarkDeleted();
        else if (auto popup = std::dynamic_pointer_cast<SimPopup>(control)) popup->MarkDeleted();
    }
}

SimBar::SimBar(std::string name, int position, int rowIndex, std::shared_ptr<AddFault> fault)
    : name_(std::move(name)),
      controls_(std::make_shared<SimControls>(std::move(fault))),
      position_(position),
      rowIndex_(rowIndex),
      top_((rowIndex - 1) * kRowHeight) {}

void SimBar::Check(const char* member) const {
    if (deleted_) throw Gone(member, "CommandBar");
}

std::string SimBar::Name() const {
    Check("Name");
    return name_;
}
std::shared_ptr<CommandBarControls> SimBar::Controls() {
    Check("Controls");
    return controls_;
}
bool SimBar::Visible() const {
    Check("Visible");
    return visible_;
}
void SimBar::SetVisible(bool visible) {
    Check("Visible");
    visible_ = visible;
}
int SimBar::Position() const {
    Check("Position");
    return position_;
}
int SimBar::RowIndex() const {
    Check("RowIndex");
    return rowIndex_;
}
int SimBar::Top() const {
    Check("Top");
    return top_;
}
void SimBar::SetTop(int top) {
    Check("Top");
    top_ = top;
}
int SimBar::Left() const {
    Check("Left");
    return left_;
}
void SimBar::SetLeft(int left) {
    Check("Left");
    left_ = left;
}

// Office refuses positions it does not know: a toolbar is docked on a side or floats.
void SimBar::SetPosition(int position) {
    Check("Position");
    if (position < msoBarLeft || position > msoBarFloating) throw Gone("Position", "CommandBar");
    position_ = position;
}

// Rows count from 1; 0 and -1 ask for the first and the last row.
void SimBar::SetRowIndex(int rowIndex) {
    Check("RowIndex");
    if (rowIndex < -1) throw Gone("RowIndex", "CommandBar");
    rowIndex_ = rowIndex;
}

void SimBar::Delete() {
    Check("Delete");
    deleted_ = true;
    controls_->DeleteAll();
    if (auto bars = owner.lock()) bars->Remove(this);
}

std::shared_ptr<CommandBar> SimBars::Item(int index) const {
    if (index < 1 || index > static_cast<int>(bars_.size())) throw OutOfRange(index);
    return bars_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<CommandBar> SimBars::Add(const std::string& name, MsoBarPosition position, bool /*menuBar*/,
                                         bool /*temporary*/) {
    // A new bar takes the next free row of its side.
    int rows = 0;
    for (const auto& bar : bars_) rows += bar->Position() == position ? 1 : 0;
    auto bar = std::make_shared<SimBar>(name, position, rows + 1, fault_);
    bar->owner = weak_from_this();
    bars_.push_back(bar);
    return bar;
}

void SimBars::Remove(const CommandBar* bar) {
    std::erase_if(bars_, [&](const auto& held) { return held.get() == bar; });
}

}  // namespace pw::commandbars::sim

namespace pw::commandbars {

std::shared_ptr<CommandBars> MakeSimCommandBars() {
    auto bars = std::make_shared<sim::SimBars>();
    for (const char* name : {"Menu Bar", "Standard"}) bars->Add(name, msoBarTop, false, false)->SetVisible(true);
    return bars;
}

bool ClickButton(const std::shared_ptr<CommandBarButton>& button) {
    auto& target = Deref(button);
    // Deleted, its members fail; hidden or greyed, the user has nothing to click.
    if (!target.Visible() || !target.Enabled())
        throw Err(errnum::InvalidProcedureCall, "The control \"" + target.Caption() + "\" cannot be clicked now",
                  "Office");
    bool cancelDefault = false;
    target.Events().Click.raise(button, cancelDefault);
    return cancelDefault;
}

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::shared_ptr<CommandBarControl> FindControl(const std::shared_ptr<CommandBar>& bar, const std::string& captionPath) {
    std::shared_ptr<CommandBarControls> controls = Deref(bar).Controls();
    std::shared_ptr<CommandBarControl> found;
    std::size_t start = 0;
    for (;;) {
        const auto end = captionPath.find('/', start);
        const std::string caption = Trimmed(captionPath.substr(start, end == std::string::npos ? end : end - start));
        if (!controls) return nullptr;
        found = nullptr;
        for (int i = 1; i <= controls->Count() && !found; ++i) {
            auto control = controls->Item(i);
            if (Trimmed(control->Caption()) == caption) found = std::move(control);
        }
        if (!found || end == std::string::npos) return found;
        const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(found);
        controls = popup ? popup->Controls() : nullptr;
        start = end + 1;
    }
}

void FailNextControlAdd(const std::shared_ptr<CommandBars>& bars, int skip, Err err) {
    auto& sim = dynamic_cast<sim::SimBars&>(Deref(bars));
    sim.Fault() = sim::AddFault{skip, std::move(err)};
}

}  // namespace pw::commandbars
