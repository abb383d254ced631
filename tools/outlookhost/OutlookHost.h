// One run of the simulated Outlook with its add-ins, as a person or a test drives it: its stores, its
// windows, its ribbons and what the add-ins are told.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/com/InProcServer.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/SimOutlook.h"
#include "tools/outlookhost/AddInManager.h"
#include "tools/outlookhost/HostRibbon.h"
#include "tools/outlookhost/ProfileLock.h"

namespace pw::host {

struct HostOptions {
    std::filesystem::path profile;           // the profile folder holding the stores
    std::string version = "16.0.0.10000";   // Outlook's version
};

class OutlookHost {
public:
    // The services and the loader must outlive the host.
    OutlookHost(HostOptions options, const com::ProcessServices& services, LibraryLoader& loader, std::ostream& out);
    ~OutlookHost();

    // Outlook starts: it takes its profile, its stores load, its add-ins connect, its explorer's ribbon
    // is built, start-up ends. Raises pw::Err, before anything loads, when another Outlook runs on the
    // profile.
    void Start();
    // Outlook quits: its windows close, then its add-ins are shut down and let go of, and so is the profile.
    void Stop();
    bool Running() const { return static_cast<bool>(outlook_); }

    outlook::SimOutlook& Outlook() { return *outlook_; }
    std::shared_ptr<outlook::Application> Application() const { return outlook_ ? outlook_->Application() : nullptr; }
    AddInManager& AddIns() { return addIns_; }
    HostRibbon& Ribbon() { return ribbon_; }

    // The active explorer shows the folder, "\\Store\Folder\Sub" or "Store/Folder/Sub". Raises pw::Err
    // when there is no such folder or no explorer.
    void ShowFolder(const std::string& path);
    // The items of the shown folder with these subjects become the selection; raises for a subject it lacks.
    void Select(const std::vector<std::string>& subjects);
    // The item of the shown folder with this subject opens in its own window, with its ribbon.
    void Open(const std::string& subject);
    // A click on the active window's ribbon ("id" or "menu/id"), else, in a main window, on a control of
    // its command bars by captions ("Export.../As Rich Text (*.rtf)"); false when it shows no such button.
    bool Click(const std::string& controlPath);
    // Prints the command bars the add-ins put on the main window in front.
    void PrintBars();
    // The ribbon id of the active window; empty when it has no ribbon (Outlook 2007's explorer).
    std::string ActiveRibbonId();
    // The customUI the add-ins give for a ribbon id, and a dynamic menu's content on the active ribbon.
    std::string RibbonXml(const std::string& ribbonId);
    std::optional<std::string> MenuXml(const std::string& menuId);
    // Keeps Outlook running for that long: .eml files that appear in the stores' folders arrive as new
    // mail, and the message loop turns.
    void Watch(std::chrono::milliseconds duration);

private:
    std::shared_ptr<outlook::Folder> FolderAt(const std::string& path) const;
    std::shared_ptr<outlook::Item> ItemWithSubject(const std::string& subject) const;
    int MajorVersion() const;

    HostOptions options_;
    const com::ProcessServices& services_;
    std::ostream& out_;
    forms::FormsRuntime forms_;
    com::Activation activation_;
    AddInManager addIns_;
    HostRibbon ribbon_;
    std::optional<ProfileLock> profileLock_;
    std::unique_ptr<outlook::SimOutlook> outlook_;
};

}  // namespace pw::host
