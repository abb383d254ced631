// The state of one simulated Outlook: its stores, its explorer windows, what it wrote, its seams.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/SimOutlook.h"
#include "platform/outlook/sim/Faults.h"

namespace pw::outlook::sim {

class SimExplorer;
class SimFolder;
class SimInspector;

class Session : public std::enable_shared_from_this<Session> {
public:
    // Loads the stores below <profile>/Stores and opens the start-up explorers.
    static std::shared_ptr<Session> Start(SimOutlookOptions options, forms::FormsRuntime& forms,
                                          com::Activation& activation);

    forms::FormsRuntime& Forms() const { return forms_; }
    com::Activation& Activation() const { return activation_; }
    sim::Faults& Seams() { return faults_; }

    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    // The unseen folder whose subfolders are the stores.
    const std::shared_ptr<SimFolder>& Root() const { return root_; }
    // The store of that name, ignoring case; nothing when there is none.
    std::shared_ptr<SimFolder> Store(const std::string& name) const;
    // The folder of an Outlook folder path ("\\Store\Folder\Sub"), names ignoring case; nothing
    // when there is no such folder.
    std::shared_ptr<SimFolder> FolderAt(const std::string& folderPath) const;
    // Raises when there is no store, or the configured one is missing.
    std::shared_ptr<SimFolder> DefaultStore() const;
    // A default folder of a store, by Outlook's number; created when the store lacks it, as Outlook
    // recreates missing default folders. Raises for a number it does not know.
    std::shared_ptr<SimFolder> DefaultFolder(const std::shared_ptr<SimFolder>& store, int folderType);

    const std::vector<std::shared_ptr<SimExplorer>>& Explorers() const { return explorers_; }
    // Opens a window on the folder (not shown yet) and tells those listening for new explorers.
    std::shared_ptr<SimExplorer> AddExplorer(std::shared_ptr<SimFolder> folder);
    // Outlook forgets the window: it leaves the explorers and the stack of windows.
    void RemoveExplorer(const std::shared_ptr<SimExplorer>& explorer);
    std::shared_ptr<SimInspector> AddInspector(std::shared_ptr<outlook::Item> item);

    // Windows stack in the order they were brought to the front; a window never brought there
    // (an explorer open from the start but not active) is behind them all and never active.
    // A window brought to the front from behind becomes active: an explorer raises its Activate.
    void BringToFront(const com::ObjectPtr& window);
    com::ObjectPtr ActiveWindow() const;
    std::shared_ptr<SimExplorer> ActiveExplorer() const;
    std::shared_ptr<SimInspector> ActiveInspector() const;
    void CloseInspectors();
    void CloseAllWindows();

    ExplorersEvents& ExplorerListEvents() { return explorersEvents_; }
    InspectorsEvents& InspectorListEvents() { return inspectorsEvents_; }
    int InspectorCount() const { return static_cast<int>(inspectors_.size()); }
    // Raises a window's close or Outlook's quit in the order the options chose.
    void Tell(Event<>& event) {
        if (options_.newestListenerFirst) event.raiseNewestFirst();
        else event.raise();
    }
    ApplicationEvents& AppEvents() { return applicationEvents_; }

    std::filesystem::path DisplayFolder() const { return profile_ / "Displayed"; }
    void Record(SimOutlook::Written kind, std::filesystem::path file) { written_.push_back({kind, std::move(file)}); }
    const std::vector<SimOutlook::WrittenMail>& Written() const { return written_; }

    // The message loop: a posted message waits for the loop's next turn, which every yield gives.
    void Post(std::function<void()> message) { posted_.push_back(std::move(message)); }
    // One turn: the messages that were waiting when it began, in order. A message posted meanwhile
    // waits for the next turn.
    void DeliverPosted();

private:
    Session(SimOutlookOptions options, forms::FormsRuntime& forms, com::Activation& activation);

    SimOutlookOptions options_;
    std::filesystem::path profile_;
    forms::FormsRuntime& forms_;
    com::Activation& activation_;
    sim::Faults faults_;
    std::string version_;
    std::shared_ptr<SimFolder> root_;
    std::vector<std::shared_ptr<SimExplorer>> explorers_;
    std::vector<std::shared_ptr<SimInspector>> inspectors_;
    std::vector<com::ObjectPtr> frontToBack_;
    std::vector<SimOutlook::WrittenMail> written_;
    ExplorersEvents explorersEvents_;
    InspectorsEvents inspectorsEvents_;
    ApplicationEvents applicationEvents_;
    std::deque<std::function<void()>> posted_;
    Subscription messageLoop_;
};

// The session behind an object that must not keep Outlook alive; raises once Outlook has gone.
std::shared_ptr<Session> Lock(const std::weak_ptr<Session>& session);

}  // namespace pw::outlook::sim
