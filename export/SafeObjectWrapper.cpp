#include "export/SafeObjectWrapper.h"

#include <string>
#include <string_view>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

struct SafeClassRow {
    std::string_view contains;
    const char* progId;
};

// Tested in this order; the first row whose text occurs anywhere in the upper-cased class decides.
constexpr SafeClassRow kSafeClasses[] = {
    {"IPM.NOTE", "QLXLib.QLXMailItem"},
    {"IPM.POST", "QLXLib.QLXPostItem"},
    {"IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", "QLXLib.QLXAppointmentItem"},
    {"IPM.APPOINTMENT", "QLXLib.QLXAppointmentItem"},
    {"IPM.MEETING", "QLXLib.QLXMeetingItem"},
    {"IPM.TASK", "QLXLib.QLXTaskItem"},
    {"IPM.SCHEDULE", "QLXLib.QLXMeetingItem"},
    {"IPM.JOURNAL", "QLXLib.QLXJournalItem"},
    {"IPM.CONTACT", "QLXLib.QLXContactItem"},
};

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

bool InitMAPIUtils(SharedObjects& so) {
    if (so.mapiUtilsMissing) return false;
    if (so.objMAPIUtils) return true;
    IgnoreErr("create the utilities object", [&] {
        so.objMAPIUtils =
            std::dynamic_pointer_cast<safemapi::MAPIUtils>(CreateObjectWithOutlook(so, "QLXLib.QLXMAPIUtils", false));
    });
    if (so.objMAPIUtils) return true;
    IgnoreErr("message", [&] {
        so.forms.MsgBox("A library file is missing!\r\nPlease re-install the application using the setup.exe",
                        forms::vbCritical, so.identity.title);
    });
    so.mapiUtilsMissing = true;
    return false;
}

void ReleaseMAPIUtils(SharedObjects& so) {
    if (so.objMAPIUtils) so.objMAPIUtils->Cleanup();
    so.objMAPIUtils.reset();
}

std::shared_ptr<safemapi::SafeItem> GetSafeObject(SharedObjects& so, const std::shared_ptr<outlook::Item>& item) {
    return RunReported(so, "Redemption.GetSafeObject", nullptr, [&](Procedure& proc) -> std::shared_ptr<safemapi::SafeItem> {
        proc.at(10);
        if (!item) return nullptr;
        proc.at(20);
        const std::string messageClass = Upper(item->MessageClass());
        proc.at(30);
        const char* progId = nullptr;
        for (const auto& row : kSafeClasses) {
            if (messageClass.find(row.contains) != std::string::npos) {
                progId = row.progId;
                break;
            }
        }
        if (!progId) return nullptr;
        proc.at(40);
        auto safe = std::dynamic_pointer_cast<safemapi::SafeItem>(CreateObjectWithOutlook(so, progId, false));
        if (!safe) return nullptr;
        proc.at(50);
        safe->SetItem(item);
        return safe;
    });
}

}  // namespace pw
