// Whoever answers the user interface: a person at a terminal, or a test's script.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/forms/MsgBox.h"

namespace pw::forms {

class Form;

class Responder {
public:
    virtual ~Responder() = default;

    virtual MsgBoxResult MsgBox(const MessageBoxRequest& request) = 0;
    // Works the form (clicks, typing) until it is hidden or unloaded. The runtime presses the close
    // box of a form still showing when this returns, so a modal show always ends.
    virtual void ShowModal(Form& form) = 0;
    // The chosen path, or nothing for Cancel.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    // The chosen path with the filter the user left selected, or nothing for Cancel. Unless the
    // responder says otherwise, the filter shown first stays selected.
    virtual std::optional<FileDialogAnswer> AnswerFileDialog(const FileDialogRequest& request) {
        auto path = FileDialog(request);
        if (!path) return std::nullopt;
        return FileDialogAnswer{std::move(*path), request.filterIndex};
    }
    virtual std::optional<std::string> BrowseForFolder(const FolderDialogRequest& request) = 0;
    // The chosen folder path, or nothing for Cancel.
    virtual std::optional<std::string> PickOutlookFolder(const OutlookFolderPickRequest& request) = 0;
    // The entries picked in the address book, in order; none for Cancel, which is what a
    // responder that does not know the address book answers.
    virtual std::vector<AddressBookEntry> AddressBook(const AddressBookRequest& /*request*/) { return {}; }
};

// No one to ask: a message box prints its title and text to stderr and takes its default button,
// a form prints its caption and its text boxes and is closed, a dialog answers Cancel.
class ConsoleResponder final : public Responder {
public:
    MsgBoxResult MsgBox(const MessageBoxRequest& request) override;
    void ShowModal(Form& form) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseForFolder(const FolderDialogRequest& request) override;
    std::optional<std::string> PickOutlookFolder(const OutlookFolderPickRequest& request) override;
};

}  // namespace pw::forms
