#include "processing/ProcessingResponder.h"

#include <chrono>
#include <thread>

#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"

namespace pw {

ProcessingResponder::ProcessingResponder(std::function<void()> pause) : pause_(std::move(pause)) {
    if (!pause_) pause_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
}

forms::MsgBoxResult ProcessingResponder::MsgBox(const forms::MessageBoxRequest& request) {
    return console_.MsgBox(request);
}

void ProcessingResponder::ShowModal(forms::Form& form) {
    if (!form.TimersEnabled()) {
        console_.ShowModal(form);
        return;
    }
    auto waiting = [&] { return form.Loaded() && form.Visible() && form.TimersEnabled(); };
    while (waiting()) {
        form.Runtime().DoEvents();
        if (waiting()) pause_();
    }
}

std::optional<std::string> ProcessingResponder::FileDialog(const forms::FileDialogRequest& request) {
    return console_.FileDialog(request);
}

std::optional<std::string> ProcessingResponder::BrowseForFolder(const forms::FolderDialogRequest& request) {
    return console_.BrowseForFolder(request);
}

std::optional<std::string> ProcessingResponder::PickOutlookFolder(const forms::OutlookFolderPickRequest& request) {
    return console_.PickOutlookFolder(request);
}

}  // namespace pw
