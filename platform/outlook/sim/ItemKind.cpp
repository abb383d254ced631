#include "platform/outlook/sim/ItemKind.h"

#include <iterator>

#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

namespace {

// The class itself, or a class derived from it by a further ".part".
bool IsOrDerives(std::string_view messageClass, std::string_view base) {
    if (messageClass.size() < base.size() || !SameName(messageClass.substr(0, base.size()), base)) return false;
    return messageClass.size() == base.size() || messageClass[base.size()] == '.';
}

struct KindRow {
    std::string_view base;
    ItemKind kind;
};

constexpr KindRow kKinds[] = {
    {"IPM.Note", ItemKind::Mail},
    {"IPM.Post", ItemKind::Post},
    {"IPM.Schedule.Meeting", ItemKind::Meeting},
    {"IPM.Appointment", ItemKind::Appointment},
    // Exceptions of recurring appointments carry this class.
    {"IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", ItemKind::Appointment},
    {"IPM.TaskRequest", ItemKind::TaskRequest},
    {"IPM.Task", ItemKind::Task},
    {"IPM.Activity", ItemKind::Journal},
    {"IPM.Contact", ItemKind::Contact},
    {"IPM.DistList", ItemKind::DistList},
    {"IPM.StickyNote", ItemKind::Note},
    {"REPORT", ItemKind::Report},
};

}  // namespace

ItemKind KindOf(std::string_view messageClass) {
    for (const auto& row : kKinds) {
        if (IsOrDerives(messageClass, row.base)) return row.kind;
    }
    return ItemKind::Mail;
}

bool HasReceivedTime(ItemKind kind) {
    return kind == ItemKind::Mail || kind == ItemKind::Post || kind == ItemKind::Meeting;
}

}  // namespace pw::outlook::sim
