#include "export/DocumentNaming.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "export/SafeObjectWrapper.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/safemapi/SafeMapi.h"
#include "shared/DocumentFormats.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"

namespace pw {

std::int16_t GetWordFormatFromIndex(std::int16_t index) {
    const DocumentFormat* row = DocumentFormatAt(index);
    return (row ? *row : kDocumentFormats[kDocFormatIndex]).number;
}

std::string NamingTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%m.%d.%Y_%H.%M.%S");
    return text.str();
}

std::string GetDocumentName(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                            const cMonitoredFolder& record) {
    return RunReported(so, "mMain.GetDocumentName", {}, [&](Procedure& proc) {
        proc.at(10);
        if (!item) throw ObjectNotSet("item");
        const std::string subject = item->Subject();
        proc.at(20);
        std::string name;
        switch (record.intNamingScheme) {
        case 0:
            // A task has no received time: the subject and "_" alone.
            name = subject + "_" +
                   IgnoreErr("received time", [&] { return NamingTime(item->ReceivedTime()); }).value_or("");
            break;
        case 1: name = subject + "_" + GetSenderNameOrAddress(so, item, true); break;
        case 2: name = subject + "_" + NamingTime(so.forms.clock().Now()); break;
        case 3: name = subject + "_" + GetSenderNameOrAddress(so, item, false); break;
        case 4: name = subject; break;
        default: break;
        }
        proc.at(30);
        return CleanFileName(RandomSource(so), name);
    });
}

std::string GetSenderNameOrAddress(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, bool nameWanted) {
    if (!InitMAPIUtils(so)) return {};
    const auto safe = GetSafeObject(so, item);
    if (!safe) return {};
    const auto sender = IgnoreErr("sender", [&] { return safe->Sender(); }).value_or(nullptr);
    if (!sender) return {};
    if (nameWanted) return IgnoreErr("name", [&] { return sender->Name(); }).value_or("");
    const std::string smtp = IgnoreErr("SMTP address", [&] { return sender->SmtpAddress(); }).value_or("");
    if (!smtp.empty()) return smtp;
    return IgnoreErr("address", [&] { return sender->Address(); }).value_or("");
}

}  // namespace pw
