#include "export/FolderMonitoring.h"

#include "export/MonitoringFolders.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

bool HasRecords(const cSettings& settings) {
    const auto& list = settings.objMonitoredFolders;
    return list && list->dicList.Count() > 0;
}

}  // namespace

void subMonitorFolders(SharedObjects& so) {
    RunReported(so, "mMain.subMonitorFolders", [&](Procedure& proc) {
        proc.at(10);
        so.colMonitoringFolders = std::make_shared<MonitoringFolders>();
        proc.at(20);
        if (!HasRecords(Settings(so))) return;
        // A copy: hooking yields nothing, but the list may be replaced while a later step runs.
        const auto records = Settings(so).objMonitoredFolders->dicList.Items();
        for (const auto& record : records) {
            proc.at(30);
            const auto folder = GetFolderFromPath(so, record->strFolderPath);
            if (!folder) continue;
            proc.at(40);
            SetupFolderMonitoring(so, folder);
        }
    });
}

void SetupFolderMonitoring(SharedObjects& so, const std::shared_ptr<outlook::Folder>& folder) {
    RunReported(so, "mMain.SetupFolderMonitoring", [&](Procedure& proc) {
        proc.at(10);
        if (!folder) return;
        proc.at(20);
        std::string key = IgnoreErr("folder path", [&] { return folder->FolderPath(); }).value_or("");
        if (key.empty()) key = GetFullFolderPath(folder, so.objNameSpace);
        if (key.empty()) return;
        proc.at(30);
        auto sink = std::make_shared<cMonitoringFolder>(so);
        sink->SetMailItems(folder->Items());
        proc.at(40);
        if (!so.colMonitoringFolders) so.colMonitoringFolders = std::make_shared<MonitoringFolders>();
        // A key already there (error 457): the new sink goes, and with it its hook.
        IgnoreErr("add the sink", [&] { so.colMonitoringFolders->Add(key, sink); });
    });
}

void RefreshMonitorMailFolders(SharedObjects& so) {
    RunReported(so, "fSettings.RefreshMonitorMailFolders", [&](Procedure& proc) {
        proc.at(10);
        so.colMonitoringFolders.reset();
        proc.at(20);
        if (HasRecords(Settings(so))) subMonitorFolders(so);
    });
}

}  // namespace pw
