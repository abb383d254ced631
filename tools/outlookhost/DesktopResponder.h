// The user at the simulated Outlook: answers message boxes, dialogs and forms from a script of answers
// and prints everything the add-in shows and how it was answered.
#pragma once

#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "platform/forms/Responder.h"

namespace pw::host {

// One scripted answer. Each kind is taken by the next request of its kind; a request with no answer of
// its kind left takes the default button, is cancelled, or has its form closed. A form shown takes
// the clicks in turn until it closes.
struct Answer {
    enum class Kind { Box, File, Folder, OutlookFolder, FormClick };
    Kind kind;
    std::string text;  // Box: "ok", "cancel", "yes", "no", "abort", "retry", "ignore"; FormClick: a control's name
};

// An answer from its script form ("yes", "file=/x.pdf", "folder=/out", "outlook-folder=\\Store\Inbox",
// "click=cmdOK"); nothing for text that is none of these.
std::optional<Answer> ParseAnswer(const std::string& text);

class DesktopResponder final : public forms::Responder {
public:
    explicit DesktopResponder(std::ostream& out) : out_(out) {}

    void Add(Answer answer) { answers_.push_back(std::move(answer)); }

    forms::MsgBoxResult MsgBox(const forms::MessageBoxRequest& request) override;
    void ShowModal(forms::Form& form) override;
    std::optional<std::string> FileDialog(const forms::FileDialogRequest& request) override;
    std::optional<std::string> BrowseForFolder(const forms::FolderDialogRequest& request) override;
    std::optional<std::string> PickOutlookFolder(const forms::OutlookFolderPickRequest& request) override;

private:
    std::optional<std::string> Take(Answer::Kind kind);

    std::ostream& out_;
    std::deque<Answer> answers_;
};

}  // namespace pw::host
