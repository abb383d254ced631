#include "tools/outlookhost/DesktopResponder.h"

#include <algorithm>
#include <utility>

#include "platform/forms/Form.h"
#include "tools/outlookhost/FormView.h"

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

// The filter's description and pattern pairs as a caller writes them, "Description|*.ext|...".
std::string FilterText(std::string filter) {
    while (!filter.empty() && (filter.back() == '\0' || filter.back() == '|')) filter.pop_back();
    std::replace(filter.begin(), filter.end(), '\0', '|');
    return filter;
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
    auto shown = ShownControls(form);
    for (const ControlLine& line : shown) out_ << "  " << line.text << std::endl;
    // A form takes the clicks in turn until it closes itself: a user fills it in, then presses its button.
    while (form.Loaded() && form.Visible()) {
        const auto name = Take(Answer::Kind::FormClick);
        if (!name) break;
        if (!form.hasControl(*name)) {
            out_ << "  (no control " << *name << " on the form)" << std::endl;
            break;
        }
        forms::Control& control = form.control(*name);
        if (!form.Shows(control) || !control.Enabled) {
            out_ << "  (" << *name << (form.Shows(control) ? " is greyed" : " is not shown") << ": it cannot be clicked)"
                 << std::endl;
            break;
        }
        out_ << "  -> click " << *name << std::endl;
        control.Click();
        if (!form.Loaded() || !form.Visible()) break;
        // What the click changed on the form, such as a warning it now shows.
        auto now = ShownControls(form);
        for (const std::string& line : ChangedLines(shown, now)) out_ << "  " << line << std::endl;
        shown = std::move(now);
    }
    if (form.Loaded() && form.Visible()) out_ << "  -> closed" << std::endl;
}

std::optional<std::string> DesktopResponder::FileDialog(const forms::FileDialogRequest& request) {
    auto answer = Take(Answer::Kind::File);
    // A dialog given no title shows the platform's own.
    const std::string title = !request.title.empty() ? request.title : request.save ? "Save As" : "Open";
    out_ << (request.save ? "Save" : "Open") << " dialog \"" << title << "\"";
    if (const std::string filter = FilterText(request.filter); !filter.empty()) out_ << ", types \"" << filter << "\"";
    if (!request.initialDir.empty()) out_ << ", in \"" << request.initialDir << "\"";
    if (!request.fileName.empty()) out_ << ", name \"" << request.fileName << "\"";
    out_ << " -> " << (answer ? *answer : std::string("cancel")) << std::endl;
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
