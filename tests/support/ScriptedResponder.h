// A responder that answers from a script and records what the user was asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Responder.h"

namespace pw::test {

class ScriptedResponder final : public forms::Responder {
public:
    // Unscripted requests take the default button, close the form, or cancel the dialog.
    void answer(forms::MsgBoxResult result) { answers_.push_back(result); }
    void onForm(std::function<void(forms::Form&)> action) { formActions_.push_back(std::move(action)); }
    // Sees every modal form as it is shown, before the script acts on it; consumes no scripted action.
    void watchForms(std::function<void(forms::Form&)> watcher) { watchers_.push_back(std::move(watcher)); }
    // Shorthand: the next modal form gets a click on the named control.
    void click(const std::string& controlName);
    void chooseFile(std::optional<std::string> path) { files_.push_back({std::move(path), std::nullopt}); }
    // Chooses the file and leaves the 1-based filter selected.
    void chooseFile(std::string path, int filterIndex) { files_.push_back({std::move(path), filterIndex}); }
    void chooseFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
    void pickOutlookFolder(std::optional<std::string> path) { picks_.push_back(std::move(path)); }
    // The next address book gives these entries; none is Cancel, as is an unscripted one.
    void pickAddresses(std::vector<forms::AddressBookEntry> entries) { addresses_.push_back(std::move(entries)); }

    std::vector<forms::MessageBoxRequest> boxes;
    std::vector<std::string> formsShown;
    std::vector<forms::FileDialogRequest> fileRequests;
    std::vector<forms::FolderDialogRequest> folderRequests;
    std::vector<forms::OutlookFolderPickRequest> pickRequests;
    std::vector<forms::AddressBookRequest> addressBookRequests;

    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override;
    void ShowModal(forms::Form& form) override;
    std::optional<std::string> FileDialog(const forms::FileDialogRequest& request) override;
    std::optional<forms::FileDialogAnswer> AnswerFileDialog(const forms::FileDialogRequest& request) override;
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest& request) override;
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest& request) override;
    std::vector<forms::AddressBookEntry> AddressBook(const forms::AddressBookRequest& request) override;

private:
    std::deque<forms::MsgBoxResult> answers_;
    std::deque<std::function<void(forms::Form&)>> formActions_;
    std::vector<std::function<void(forms::Form&)>> watchers_;
    struct FileChoice {
        std::optional<std::string> path;
        std::optional<int> filterIndex;  // unset: the filter shown first stays selected
    };
    std::deque<FileChoice> files_;
    std::deque<std::optional<std::string>> folders_, picks_;
    std::deque<std::vector<forms::AddressBookEntry>> addresses_;
};

}  // namespace pw::test
