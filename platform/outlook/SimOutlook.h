// Stands in for Outlook on Linux: an object model over stores kept as folders of .eml files in the profile.
//
// <profile>/Stores/<store>/<folder>/<subfolder>/... holds the stores (sorted by name) and their
// folders; each .eml file is an item, mail unless its "X-Parchwise-Message-Class" header names
// another kind (IPM.Post, IPM.Appointment, IPM.Schedule.Meeting.Request, IPM.Task, IPM.Activity,
// IPM.Contact, ...). The other kinds' own fields come from headers "X-Parchwise-<Property>" named
// after Outlook's properties: Location, Start and End (appointments, meetings, journal entries),
// StartDate, DueDate, Status and Owner (tasks), Type and Duration (journal entries), FullName,
// CompanyName, Email1Address and BusinessTelephoneNumber (contacts); dates in the form of a Date
// header. A MIME part's Content-ID is the attachment's content id, and a part carrying the header
// "X-Parchwise-Attachment-Hidden: true" is a hidden attachment. New mail that is saved goes to the
// default store's Drafts folder, displayed mail to <profile>/Displayed/, both as .eml files. Mail
// arriving from outside is delivered into a folder: stored there as a new .eml file, it raises the
// folder's ItemAdd event.
//
// Saved as HTML, an item's times show as its headers wrote them, in the offset they carry.
//
// A folder holds the kind of item its default folder holds: folders below "Calendar" appointments,
// "Contacts" contacts, "Tasks" tasks, "Journal" journal entries, "Notes" notes; the folders of a store
// named "Public Folders" hold posts; all others mail.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Err.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/outlook/Outlook.h"

namespace pw::outlook {

namespace sim {
class Session;
}

struct SimOutlookOptions {
    std::filesystem::path profile;        // empty: the profile folder of this user
    std::string version = "16.0.0.10000";  // Application.Version
    std::string defaultStore;             // the store holding the default folders; empty: the first store
    int explorers = 1;                    // explorer windows open at start, on the default inbox
    bool explorerActive = true;           // whether the first of them is the active window
    // Outlook tells the listeners of a window's close and of its quit in an order of its own choosing:
    // in the order they began listening, or the newest first.
    bool newestListenerFirst = false;
};

// One running simulated Outlook: its Application, and the handle tests steer it with.
class SimOutlook {
public:
    std::shared_ptr<outlook::Application> Application() const { return application_; }

    // Application.Version from now on; any text, also one that is no version.
    void SetVersion(std::string version);
    // The next call of `member` ("Application.Version", "Application.GetNamespace",
    // "Application.CreateItem", "NameSpace.GetDefaultFolder", "Explorers.Count", "Explorers.Add",
    // "Explorer.Display", "MailItem.Save", "MailItem.Display", "Item.SaveAs" of any kind,
    // "Selection.Count", "Selection.Item") raises `err`.
    void FailNext(const std::string& member, Err err);

    // The user's windows. Select makes these items the selection of the active explorer (an
    // explorer must be active). OpenInspector opens the item in a window of its own, which becomes
    // the active window. CloseInspectors closes every inspector; CloseAllWindows closes every
    // window, explorers too, leaving Outlook without an active window.
    void Select(std::vector<std::shared_ptr<Item>> items);
    std::shared_ptr<Inspector> OpenInspector(std::shared_ptr<Item> item);
    void CloseInspectors();
    void CloseAllWindows();
    // The user opens a main window on the folder: Outlook adds it (new-explorer listeners hear of it)
    // and shows it in front.
    std::shared_ptr<Explorer> OpenExplorer(std::shared_ptr<Folder> folder);
    // Outlook ends: its inspectors close, then each explorer, newest first, then Quit is raised.
    void Quit();

    // Mail arriving in the folder at `folderPath` ("\\Store\Folder"): the message bytes are stored as
    // a new .eml file of the folder, the item is added last, and the folder's ItemAdd event is
    // raised on this thread before this returns. Gives the new item; raises when there is no such
    // folder or the bytes hold no message.
    std::shared_ptr<Item> Deliver(const std::string& folderPath, std::string_view message);
    // An .eml file that appeared in a folder of a store, put there by someone else: it becomes that
    // folder's newest item and the folder's ItemAdd event is raised. Nothing for a file no store folder
    // holds directly, or one that is an item already.
    std::shared_ptr<Item> Arrived(const std::filesystem::path& file);
    // The same at the next turn of the message loop, so that mail can arrive while code yields.
    void DeliverLater(std::string folderPath, std::string message);
    // Anything else that is to happen at the next turn of the message loop.
    void Post(std::function<void()> message);
    // One turn of the message loop, as a yield gives it: the forms runtime's DoEvents, which lets
    // timers run and hands out what was posted.
    void DoEvents();

    enum class Written { Saved, Displayed };
    struct WrittenMail {
        Written kind;
        std::filesystem::path file;
    };
    // Every mail saved or displayed so far, in order.
    std::vector<WrittenMail> WrittenMails() const;
    std::vector<std::filesystem::path> Saved() const;
    std::vector<std::filesystem::path> Displayed() const;

private:
    friend SimOutlook MakeSimOutlook(SimOutlookOptions, forms::FormsRuntime&, com::Activation&);
    std::shared_ptr<sim::Session> session_;
    std::shared_ptr<outlook::Application> application_;
};

// Loads the stores and opens the start-up explorers. The folder picker asks the forms runtime's
// responder; Application.CreateObject creates through `activation`. Both must outlive the Outlook.
SimOutlook MakeSimOutlook(SimOutlookOptions options, forms::FormsRuntime& forms, com::Activation& activation);

// Makes "Outlook.Application" create this Outlook (there is only ever one, as with Outlook itself),
// and, when `running`, also lets it be attached to as the running instance.
void RegisterSimOutlook(com::Activation& activation, const SimOutlook& outlook, bool running);

}  // namespace pw::outlook
