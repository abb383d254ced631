#include "addin/StartStop.h"

#include "addin/ExplorersHook.h"
#include "export/FolderMonitoring.h"
#include "export/SafeObjectWrapper.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/forms/Form.h"
#include "shared/ErrorReportForm.h"
#include "shared/FileModule.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

// Unloads the loaded forms from the first; stops at a form that refuses to go, leaving those behind it.
void UnloadForms(forms::FormsRuntime& runtime) {
    std::size_t count = runtime.loadedForms().size();
    while (count > 0 && !runtime.loadedForms().empty()) {
        runtime.loadedForms().front()->Unload();
        if (runtime.loadedForms().size() == count) break;
        --count;
    }
}

}  // namespace

void StartingPoint(AddInState& addin, bool blnKillFirst) {
    SharedObjects& so = addin.so;
    RunReported(so, "Main.StartingPoint", [&](Procedure& proc) {
        proc.at(10);
        if (blnKillFirst) subKillObjects(addin);
        proc.at(20);
        FileModule::Initialize(so);
        proc.at(30);
        // On failure it has told the user already; the add-in goes on without it.
        InitMAPIUtils(so);
        proc.at(40);
        addin.objExplorersEvent = std::make_shared<cExplorersEvent>(addin);
        proc.at(50);
        OpenOutlookExplorer(so, outlook::olFolderCalendar);
        proc.at(60);
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->ReadSettings();
        proc.at(70);
        addin.objExplorersEvent->SetExplorers(Deref(so.objOutlookApp).Explorers());
        proc.at(80);
        if (so.objOutlookApp && Deref(so.objOutlookApp->Explorers()).Count() > 0) {
            // A window Outlook has opened but not shown yet is none to wrap: its new-explorer event wraps it.
            if (auto active = so.objOutlookApp->ActiveExplorer()) {
                addin.objExplorersEvent->oueCurrExplorer = std::move(active);
                addin.objExplorersEvent->LoadCindralMenu(true);
            }
        }
        proc.at(90);
        const auto& monitored = so.objSettings->objMonitoredFolders;
        if (monitored && monitored->dicList.Count() > 0) subMonitorFolders(so);
    });
}

void subKillObjects(AddInState& addin) noexcept {
    SharedObjects& so = addin.so;
    IgnoreErr("ribbon", [&] { addin.objRibbonUI.reset(); });
    IgnoreErr("inspectors hook", [&] { addin.objInspectors.reset(); });
    // Each sink unhooks its folder as it goes: no new item is exported after the stop.
    IgnoreErr("monitored folders", [&] { so.colMonitoringFolders.reset(); });
    IgnoreErr("explorers hook", [&] { addin.objExplorersEvent.reset(); });
    IgnoreErr("explorers collection", [&] { addin.colExplorers.reset(); });
    IgnoreErr("settings", [&] { so.objSettings.reset(); });
    IgnoreErr("safe-object utilities", [&] { ReleaseMAPIUtils(so); });
    // A cleanup that failed must not keep the library alive past the stop.
    IgnoreErr("safe-object utilities reference", [&] { so.objMAPIUtils.reset(); });
    IgnoreErr("file-system object", [&] { so.objFSO.reset(); });
    IgnoreErr("Outlook", [&] { so.objOutlookApp.reset(); });
    IgnoreErr("namespace", [&] { so.objNameSpace.reset(); });
    // The add-in never holds a Word instance of its own, so there is no Word to quit here.
    IgnoreErr("error-report form", [&] { so.frmErrorReport.reset(); });
    IgnoreErr("forms", [&] { UnloadForms(so.forms); });
}

void subShutDownOutlook(AddInState& addin) {
    SharedObjects& so = addin.so;
    RunReported(so, "Main.subShutDownOutlook", [&](Procedure& proc) {
        proc.at(10);
        // Stopped already, by the other handler of the same close: nothing is left to release.
        if (!so.objOutlookApp) return;
        if (Deref(so.objOutlookApp->Explorers()).Count() < 1) subKillObjects(addin);
    });
}

void Terminate(AddInState& addin) noexcept { subKillObjects(addin); }

bool IsAddInRunning(const SharedObjects& so) { return so.objOutlookApp && so.objSettings; }

}  // namespace pw
