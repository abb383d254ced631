// Stands in for Outlook's object model: the members the system calls, named as Outlook names them.
// Members throw pw::Err where Outlook would raise. Collections count from 1, as Outlook's do.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "platform/commandbars/CommandBars.h"
#include "platform/core/Event.h"

namespace pw::outlook {

class Application;
class Attachments;
class Explorer;
class Explorers;
class Folder;
class Folders;
class Inspector;
class Item;
class Items;
class MailItem;
class NameSpace;
class Recipient;
class Selection;

// Outlook's numbers for the default folders and item types the system uses.
enum OlDefaultFolders : int { olFolderDeletedItems = 3, olFolderOutbox = 4, olFolderSentMail = 5, olFolderInbox = 6,
                              olFolderCalendar = 9, olFolderContacts = 10, olFolderJournal = 11, olFolderNotes = 12,
                              olFolderTasks = 13, olFolderDrafts = 16 };
enum OlItemType : int { olMailItem = 0, olAppointmentItem = 1, olContactItem = 2, olTaskItem = 3, olJournalItem = 4,
                        olNoteItem = 5, olPostItem = 6, olDistributionListItem = 7 };
enum OlSaveAsType : int { olHTML = 5 };

// Outlook's date for "none" (1 January 4501), given where an item has no such date yet.
inline constexpr std::chrono::sys_seconds kNoDate{
    std::chrono::sys_days{std::chrono::year{4501} / std::chrono::January / 1}};

// Any Outlook item: mail, post, meeting request, appointment, task, journal entry, contact, ...
class Item : public com::Object {
public:
    virtual std::string MessageClass() const = 0;
    virtual std::string Subject() const = 0;
    // The folder holding the item; nothing for a new item that was never saved.
    virtual std::shared_ptr<outlook::Folder> Parent() const = 0;
    virtual std::shared_ptr<outlook::Attachments> Attachments() = 0;
    // Only the kinds Outlook gives a received time (mail, posts, meeting requests); the others
    // raise, as Outlook's objects lack the property.
    virtual std::chrono::sys_seconds ReceivedTime() const = 0;
    // Writes the item as a file of that type, replacing a file at the path. As HTML (olHTML) the
    // item's inline pictures go into the folder beside it named after the file and "_files".
    virtual void SaveAs(const std::string& path, int type) = 0;
};

class Attachments : public com::Object {
public:
    virtual int Count() const = 0;
    // Copies the file's bytes at once: callers delete the file right after.
    virtual void Add(const std::string& path) = 0;
};

class MailItem : public Item {
public:
    virtual std::string To() const = 0;
    virtual void SetTo(const std::string& to) = 0;
    virtual void SetSubject(const std::string& subject) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(const std::string& body) = 0;
    // Keeps the mail with the unsent mails (the Drafts folder).
    virtual void Save() = 0;
    // Shows the mail to the user: written as .eml into the profile.
    virtual void Display(bool modal = false) = 0;
};

// An item arriving in a folder, raised on Outlook's thread (the thread that delivers it).
using ItemAddEvent = Event<const std::shared_ptr<outlook::Item>&>;

class Items : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<outlook::Item> Item(int index) const = 0;
    // The folder's item-added event: every Items object of one folder raises the same event, so a
    // sink keeps receiving it for as long as it keeps its subscription.
    virtual ItemAddEvent& ItemAdd() = 0;
};

class Folder : public com::Object {
public:
    virtual std::string Name() const = 0;
    // The folder above, or nothing for a top-level folder (whose parent is the namespace).
    virtual std::shared_ptr<outlook::Folder> Parent() const = 0;
    virtual std::shared_ptr<outlook::Folders> Folders() const = 0;
    virtual std::shared_ptr<outlook::Items> Items() const = 0;
    // "\\Store\Folder\Sub", always with Outlook's backslashes.
    virtual std::string FolderPath() const = 0;
    // The kind of item the folder holds (OlItemType).
    virtual int DefaultItemType() const = 0;
};

class Folders : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<outlook::Folder> Item(int index) const = 0;
    // By name; raises when there is no such folder.
    virtual std::shared_ptr<outlook::Folder> Item(const std::string& name) const = 0;
};

class Recipient : public com::Object {
public:
    virtual std::string Name() const = 0;
};

class NameSpace : public com::Object {
public:
    virtual std::shared_ptr<outlook::Folders> Folders() const = 0;
    virtual std::shared_ptr<outlook::Folder> GetDefaultFolder(int folderType) const = 0;
    // Outlook's folder picker; nothing when the user cancels.
    virtual std::shared_ptr<outlook::Folder> PickFolder() = 0;
    virtual std::shared_ptr<outlook::Recipient> CreateRecipient(const std::string& name) = 0;
    virtual std::shared_ptr<outlook::Folder> GetSharedDefaultFolder(const std::shared_ptr<outlook::Recipient>& recipient,
                                                            int folderType) const = 0;
};

// The items selected in an explorer, counted from 1, as they were when it was taken.
class Selection : public com::Object {
public:
    virtual int Count() const = 0;
    virtual std::shared_ptr<outlook::Item> Item(int index) const = 0;
};

// What an explorer window reports to those listening, on Outlook's one thread.
struct ExplorerEvents {
    Event<> Activate;         // the window became the active one
    Event<> Close;            // the window is closing; Outlook no longer counts it among its explorers
    Event<> FolderSwitch;     // the window shows another folder
    Event<> SelectionChange;  // other items are selected in the window
};

class Explorer : public com::Object {
public:
    virtual std::shared_ptr<outlook::Folder> CurrentFolder() const = 0;
    // Shows the folder in the window; nothing is selected in it then.
    virtual void SetCurrentFolder(const std::shared_ptr<outlook::Folder>& folder) = 0;
    virtual std::shared_ptr<outlook::Selection> Selection() const = 0;
    virtual std::string Caption() const = 0;
    virtual void Activate() = 0;
    virtual void Display() = 0;
    virtual void Close() = 0;
    virtual ExplorerEvents& Events() = 0;
    virtual std::shared_ptr<commandbars::CommandBars> CommandBars() = 0;
};

// A window showing one item.
class Inspector : public com::Object {
public:
    virtual std::shared_ptr<outlook::Item> CurrentItem() const = 0;
};

struct ExplorersEvents {
    // A window was opened; it is not shown, nor active, yet.
    Event<const std::shared_ptr<Explorer>&> NewExplorer;
};

struct InspectorsEvents {
    // An item window was opened.
    Event<const std::shared_ptr<Inspector>&> NewInspector;
};

class Inspectors : public com::Object {
public:
    virtual InspectorsEvents& Events() = 0;
    virtual int Count() const = 0;
};

class Explorers : public com::Object {
public:
    virtual ExplorersEvents& Events() = 0;
    virtual int Count() const = 0;
    virtual std::shared_ptr<outlook::Explorer> Item(int index) const = 0;
    virtual std::shared_ptr<outlook::Explorer> Add(const std::shared_ptr<outlook::Folder>& folder, int displayMode = 0) = 0;
};

struct ApplicationEvents {
    Event<> Quit;  // Outlook is ending
};

class Application : public com::Object {
public:
    virtual ApplicationEvents& Events() = 0;
    virtual std::string Version() const = 0;
    virtual std::shared_ptr<outlook::NameSpace> GetNamespace(const std::string& type) = 0;
    virtual std::shared_ptr<outlook::Explorers> Explorers() = 0;
    virtual std::shared_ptr<outlook::Inspectors> Inspectors() = 0;
    // The frontmost explorer window; nothing when no explorer is active.
    virtual std::shared_ptr<outlook::Explorer> ActiveExplorer() = 0;
    // The frontmost inspector window; nothing when no item is open.
    virtual std::shared_ptr<outlook::Inspector> ActiveInspector() = 0;
    // The frontmost window, an Explorer or an Inspector, or nothing when Outlook has no active window.
    virtual com::ObjectPtr ActiveWindow() = 0;
    virtual std::shared_ptr<outlook::Item> CreateItem(int itemType) = 0;
    virtual com::ObjectPtr CreateObject(const std::string& progId) = 0;
};

}  // namespace pw::outlook
