// The add-in started on a simulated Outlook whose stores hold folders of every kind, with its export
// commands recorded, its registry calls logged, and ways to read back and click its command bars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addin/ExplorerCollection.h"
#include "addin/ExplorerWrapper.h"
#include "addin/RibbonCallbacks.h"
#include "addin/StartStop.h"
#include "platform/commandbars/SimCommandBars.h"
#include "platform/ribbon/SimRibbon.h"
#include "shared/RegistryStore.h"
#include "tests/addin/OutlookAddInBed.h"
#include "tests/addin/RecordedCommands.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ScriptedRegistry.h"

namespace pw::test {

class WindowsBed : public OutlookAddInBed {
protected:
    WindowsBed() {
        for (const char* subject : {"Alpha", "Beta", "Gamma"})
            PutItem(profile.path(), "Mailbox/Inbox", std::string(subject) + ".eml", ItemText("IPM.Note", subject));
        PutItem(profile.path(), "Mailbox/Calendar", "m.eml", ItemText("IPM.Appointment", "Meeting"));
        PutItem(profile.path(), "Mailbox/Tasks", "t.eml", ItemText("IPM.Task", "Report"));
        PutItem(profile.path(), "Mailbox/Contacts", "c.eml", ItemText("IPM.Contact", "Dora"));
        PutItem(profile.path(), "Mailbox/Notes", "n.eml", ItemText("IPM.StickyNote", "Remember"));
        PutItem(profile.path(), "Mailbox/Journal", "j.eml", ItemText("IPM.Activity", "Call"));
        PutItem(profile.path(), "Public Folders/Announcements", "p.eml", ItemText("IPM.Post", "News"));
        so.registry = registry;
        so.exportCommands = recorded.Commands();
    }

    // Outlook runs with one main window on the inbox, and the add-in starts as at Outlook's start-up.
    void StartAddIn(const std::string& version = "16.0.0.10000", bool newestListenerFirst = false) {
        RunOutlook(version, newestListenerFirst);
        so.objOutlookApp = App();
        StartingPoint(so, false);
        OnLoad(so, ribbon);
    }

    // "Inbox", "Calendar", ... of the mailbox, or "Public Folders/Announcements".
    std::shared_ptr<outlook::Folder> FolderNamed(const std::string& path) const {
        const auto slash = path.find('/');
        const auto stores = App()->GetNamespace("MAPI")->Folders();
        if (slash == std::string::npos) return stores->Item("Mailbox")->Folders()->Item(path);
        return stores->Item(path.substr(0, slash))->Folders()->Item(path.substr(slash + 1));
    }

    // The active window's items of the inbox with these subjects become its selection.
    void SelectInbox(const std::vector<std::string>& subjects) {
        std::vector<std::shared_ptr<outlook::Item>> items;
        for (const auto& subject : subjects) items.push_back(FindItem(*App(), "Mailbox/Inbox", subject));
        sim->Select(items);
    }

    // The window's bars named "Parchwise".
    static std::vector<std::shared_ptr<commandbars::CommandBar>> Bars(
        const std::shared_ptr<outlook::Explorer>& explorer) {
        std::vector<std::shared_ptr<commandbars::CommandBar>> named;
        const auto bars = explorer->CommandBars();
        for (int i = 1; i <= bars->Count(); ++i)
            if (bars->Item(i)->Name() == "Parchwise") named.push_back(bars->Item(i));
        return named;
    }
    static std::shared_ptr<commandbars::CommandBar> Bar(const std::shared_ptr<outlook::Explorer>& explorer) {
        const auto named = Bars(explorer);
        return named.empty() ? nullptr : named.front();
    }

    // A button of the window's bar by its captions ("Export.../As Rich Text (*.rtf)"); fails the test
    // when there is none.
    static std::shared_ptr<commandbars::CommandBarButton> Button(const std::shared_ptr<outlook::Explorer>& explorer,
                                                                 const std::string& path) {
        const auto bar = Bar(explorer);
        auto button = bar ? std::dynamic_pointer_cast<commandbars::CommandBarButton>(
                                commandbars::FindControl(bar, path))
                          : nullptr;
        if (!button) ADD_FAILURE() << "no button " << path;
        return button;
    }
    static void Click(const std::shared_ptr<outlook::Explorer>& explorer, const std::string& path) {
        if (auto button = Button(explorer, path)) commandbars::ClickButton(button);
    }

    std::vector<std::string> Keys() const {
        return so.colExplorers ? so.colExplorers->Keys() : std::vector<std::string>{};
    }
    std::shared_ptr<cExplorer> Wrapper(const std::shared_ptr<outlook::Explorer>& explorer) const {
        return so.colExplorers ? so.colExplorers->Tracking(explorer) : nullptr;
    }

    // The value as stored in the registry, or "missing".
    std::string Stored(const std::string& valueName) { return ReadRegistryString(so, "RVN", valueName, "missing"); }

    std::shared_ptr<ScriptedRegistry> registry =
        std::make_shared<ScriptedRegistry>(registry::MakeFileRegistry(profile.path()));
    RecordedCommands recorded;
    std::shared_ptr<ribbon::SimRibbonUI> ribbon = std::make_shared<ribbon::SimRibbonUI>();
};

}  // namespace pw::test
