#include <iostream>

#include "platform/forms/Form.h"
#include "platform/forms/Responder.h"

namespace pw::forms {

MsgBoxResult ConsoleResponder::MsgBox(const MessageBoxRequest& request) {
    std::cerr << request.title << ": " << request.prompt << std::endl;
    return request.defaultAnswer();
}

void ConsoleResponder::ShowModal(Form& form) {
    std::cerr << form.Caption << std::endl;
    for (const Control* control : form.controls()) {
        if (control->Kind() == ControlKind::TextBox && !control->Text.empty()) std::cerr << control->Text << std::endl;
    }
    form.PressCloseBox();
}

std::optional<std::string> ConsoleResponder::FileDialog(const FileDialogRequest&) { return std::nullopt; }

std::optional<std::string> ConsoleResponder::BrowseForFolder(const FolderDialogRequest&) { return std::nullopt; }

std::optional<std::string> ConsoleResponder::PickOutlookFolder(const OutlookFolderPickRequest&) { return std::nullopt; }

}  // namespace pw::forms
