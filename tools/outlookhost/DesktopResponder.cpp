#include "tools/outlookhost/DesktopResponder.h"

#include <algorithm>
#include <utility>

#include "platform/forms/Form.h"

namespace pw::host {

namespace {

struct ButtonName {
    forms::MsgBoxResult result;
    const char* name;
};

constexpr ButtonName kButtons[] = {
    {forms::MsgBoxResult::OK, "ok"},         {forms::MsgBoxResult::Cancel, "cancel"},
    {forms::MsgBoxResult::Abort, "abort"},   {forms::MsgBoxResult::Retry, "retry"},
    {forms::MsgBoxResult::Ignore, "ignore"}, {forms::MsgBoxResult::Yes, "yes"},
    {forms::MsgBoxResult::No, "no"},
};

const char* NameOf(forms::MsgBoxResult result) {
    for (const auto& button : kButtons) {
        if (button.result == result) return button.name;
    }
    return "?";
}

// The prompt on one line: the box's line breaks shown as " / ".
std::string OneLine(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        out += text[i] == '\n' ? std::string(" / ") : std::string(1, text[i]);
    }
    return out;
}

}  // namespace

std::optional<Answer> ParseAnswer(const std::string& text) {
    for (const auto& button : kButtons) {
        if (text == button.name) return Answer{Answer::Kind::Box, text};
    }
    const auto equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = text.substr(0, equals), value = text.substr(equals + 1);
    if (key == "file") return Answer{Answer::Kind::File, value};
    if (key == "folder") return Answer{Answer::Kind::Folder, value};
    if (key == "outlook-folder") return Answer{Answer::Kind::OutlookFolder, value};
    if (key == "click") return Answer{Answer::Kind::FormClick, value};
    return std::nullopt;
}

std::optional<std::string> DesktopResponder::Take(Answer::Kind kind) {
    const auto it = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.kind == kind; });
    if (it == answers_.end()) return std::nullopt;
    std::string text = std::move(it->text);
    answers_.erase(it);
    return text;
}

forms::MsgBoxResult DesktopResponder::MsgBox(const forms::MessageBoxRequest& request) {
    forms::MsgBoxResult result = request.defaultAnswer();
    if (auto answer = Take(Answer::Kind::Box)) {
        for (const auto& button : kButtons) {
            if (*answer == button.name) result = button.result;
        }
    }
    out_ << "Message box \"" << request.title << "\": " << OneLine(request.prompt) << " -> " << NameOf(result)
         << std::endl;
    return result;
}

void DesktopResponder::ShowModal(forms::Form& form) {
    out_ << "Form \"" << form.Caption << "\"" << std::endl;
    for (const forms::Control* control : form.controls()) {
        if (control->Kind() == forms::ControlKind::TextBox && control->Visible && !control->Text.empty())
            out_ << "  " << control->Name() << ": " << OneLine(control->Text) << std::endl;
    }
    // A form takes the clicks in turn until it closes itself: a user fills it in, then presses its button.
    while (form.Loaded() && form.Visible()) {
        const auto name = Take(Answer::Kind::FormClick);
        if (!name) break;
        if (!form.hasControl(*name)) {
            out_ << "  (no control " << *name << " on the form)" << std::endl;
            break;
        }
        out_ << "  -> click " << *name << std::endl;
        form.control(*name).Click();
    }
    if (form.Loaded() && form.Visible()) out_ << "  -> closed" << std::endl;
}

std::optional<std::string> DesktopResponder::FileDialog(const forms::FileDialogRequest& request) {
    auto answer = Take(Answer::Kind::File);
    out_ << (request.save ? "Save" : "Open") << " dialog \"" << request.title << "\" (" << request.fileName
         << ") -> " << (answer ? *answer : std::string("cancel")) << std::endl;
    return answer;
}

std::optional<std::string> DesktopResponder::BrowseForFolder(const forms::FolderDialogRequest& request) {
    auto answer = Take(Answer::Kind::Folder);
    out_ << "Folder dialog \"" << request.title << "\" -> " << (answer ? *answer : std::string("cancel")) << std::endl;
    return answer;
}

std::optional<std::string> DesktopResponder::PickOutlookFolder(const forms::OutlookFolderPickRequest& /*request*/) {
    auto answer = Take(Answer::Kind::OutlookFolder);
    out_ << "Outlook folder picker -> " << (answer ? *answer : std::string("cancel")) << std::endl;
    return answer;
}

}  // namespace pw::host
