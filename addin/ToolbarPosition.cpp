#include "addin/ToolbarPosition.h"

#include <string>

#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/ToInt16.h"
#include "shared/RegistryStore.h"

namespace pw {

namespace {

using commandbars::CommandBar;

constexpr const char* kAppName = "RVN";

struct PositionValue {
    const char* name;
    int (CommandBar::*get)() const;
    void (CommandBar::*set)(int);
};

constexpr PositionValue kTop{"MainTBTop", &CommandBar::Top, &CommandBar::SetTop};
constexpr PositionValue kLeft{"MainTBLeft", &CommandBar::Left, &CommandBar::SetLeft};
constexpr PositionValue kPosition{"MainTBPosition", &CommandBar::Position, &CommandBar::SetPosition};
constexpr PositionValue kRowIndex{"MainTBRowIndex", &CommandBar::RowIndex, &CommandBar::SetRowIndex};

}  // namespace

void subWriteRegToolbar(SharedObjects& so, const std::shared_ptr<CommandBar>& bar) noexcept {
    for (const PositionValue& value : {kTop, kLeft, kPosition, kRowIndex}) {
        IgnoreErr("write toolbar position", [&] {
            WriteRegistryString(so, kAppName, value.name, std::to_string((Deref(bar).*value.get)()));
        });
    }
}

// The docking position and row go first: Office places a bar's top and left relative to them.
void subReadRegToolbar(SharedObjects& so, const std::shared_ptr<CommandBar>& bar) noexcept {
    for (const PositionValue& value : {kPosition, kRowIndex, kTop, kLeft}) {
        IgnoreErr("read toolbar position", [&] {
            const std::int32_t stored = ToInt32(ReadRegistryString(so, kAppName, value.name, ""));
            (Deref(bar).*value.set)(stored);
        });
    }
}

}  // namespace pw
