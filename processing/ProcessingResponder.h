// The executable's user at a terminal: the console responder, except for a modal form whose timers run.
#pragma once

#include <functional>

#include "platform/forms/Responder.h"

namespace pw {

// A modal form whose timers run (the notice waiting for the merger) is left to them: the message
// loop turns until the form is hidden or unloaded, or no timer of it runs any more. Everything else
// is answered as the console responder answers it.
class ProcessingResponder final : public forms::Responder {
public:
    // `pause` lets time pass between two turns of the message loop; by default it sleeps 10 ms.
    explicit ProcessingResponder(std::function<void()> pause = {});

    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override;
    void ShowModal(forms::Form& form) override;
    std::optional<std::string> FileDialog(const forms::FileDialogRequest& request) override;
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest& request) override;
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest& request) override;

private:
    forms::ConsoleResponder console_;
    std::function<void()> pause_;
};

}  // namespace pw
