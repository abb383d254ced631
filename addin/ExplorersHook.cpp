#include "addin/ExplorersHook.h"

#include "addin/ExplorerCollection.h"
#include "addin/ExplorerWrapper.h"
#include "addin/HostGuard.h"
#include "addin/InspectorsHook.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {
constexpr const char* kKeyStem = "EXPLORER";
}  // namespace

cExplorersEvent::cExplorersEvent(AddInState& addin) : so_(addin.so), addin_(addin) {
    IgnoreErr("inspectors hook", [&] { addin_.objInspectors = std::make_shared<cInspectors>(so_); });
    IgnoreErr("listen to inspectors",
              [&] { Deref(addin_.objInspectors).SetInspectors(Deref(so_.objOutlookApp).Inspectors()); });
    IgnoreErr("explorers collection", [&] {
        addin_.colExplorers = std::make_shared<ExplorerCollection>();
        madeCollection_ = addin_.colExplorers;
    });
}

cExplorersEvent::~cExplorersEvent() {
    oueCurrExplorer.reset();
    newExplorer_.reset();
    oExplorers_.reset();
    // Only the collection it made: a hook made after it has one of its own.
    if (addin_.colExplorers && addin_.colExplorers == madeCollection_.lock()) addin_.colExplorers.reset();
}

void cExplorersEvent::SetExplorers(std::shared_ptr<outlook::Explorers> explorers) {
    newExplorer_.reset();
    oExplorers_ = std::move(explorers);
    if (!oExplorers_) return;
    newExplorer_ = oExplorers_->Events().NewExplorer.subscribe(
        GuardedHandler(so_, shared_from_this(), "Explorers.NewExplorer",
                       [](cExplorersEvent& hook, const std::shared_ptr<outlook::Explorer>& explorer) {
                           hook.oExplorers_NewExplorer(explorer);
                       }));
}

void cExplorersEvent::oExplorers_NewExplorer(const std::shared_ptr<outlook::Explorer>& explorer) {
    RunReported(so_, "Explorers.NewExplorer", [&](Procedure& proc) {
        proc.at(10);
        oueCurrExplorer = explorer;
        proc.at(20);
        LoadCindralMenu(false);
    });
}

void cExplorersEvent::LoadCindralMenu(bool /*blnFirstExplorer: every window is wrapped alike*/) {
    // On a failure the wrapper goes as the body unwinds, with the bar it may have built.
    RunReported(so_, "Explorers.Initialize", [&](Procedure& proc) {
        proc.at(10);
        const auto wrapper = std::make_shared<cExplorer>(addin_);
        proc.at(20);
        wrapper->SetCurrExplorer(oueCurrExplorer);
        proc.at(30);
        wrapper->SetMonitorApp(so_.objOutlookApp);
        proc.at(40);
        wrapper->subTrackRequiredFolder();
        proc.at(50);
        wrapper->strRemoveTag = UniqueKey(Deref(Deref(so_.objOutlookApp).Explorers()).Count());
        proc.at(60);
        IgnoreErr("keep wrapper", [&] { Deref(addin_.colExplorers).Add(wrapper->strRemoveTag, wrapper); });
    });
}

// "EXPLORER" and the number of windows; once a window with a lower number has closed, that key may
// be held still, and the next free number is taken.
std::string cExplorersEvent::UniqueKey(int count) const {
    const auto held = addin_.colExplorers;
    std::string key = kKeyStem + std::to_string(count);
    for (int number = count + 1; held && held->Contains(key); ++number) key = kKeyStem + std::to_string(number);
    return key;
}

}  // namespace pw
