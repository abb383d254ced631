#include "tests/support/ScriptedResponder.h"

namespace pw::test {

namespace {
template <class T>
std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue, std::vector<T>& log, const T& request) {
    log.push_back(request);
    if (queue.empty()) return std::nullopt;
    auto answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}
}  // namespace

void ScriptedResponder::click(const std::string& controlName) {
    onForm([controlName](forms::Form& form) { form.control(controlName).Click(); });
}

forms::MsgBoxResult ScriptedResponder::MsgBox(const forms::MessageBoxRequest& request) {
    boxes.push_back(request);
    if (answers_.empty()) return request.defaultAnswer();
    auto answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedResponder::ShowModal(forms::Form& form) {
    formsShown.push_back(form.Name());
    if (formActions_.empty()) return;
    auto action = std::move(formActions_.front());
    formActions_.pop_front();
    action(form);
}

std::optional<std::string> ScriptedResponder::FileDialog(const forms::FileDialogRequest& request) {
    return Next(files_, fileRequests, request);
}

std::optional<std::string> ScriptedResponder::BrowseForFolder(const forms::FolderDialogRequest& request) {
    return Next(folders_, folderRequests, request);
}

std::optional<std::string> ScriptedResponder::PickOutlookFolder(const forms::OutlookFolderPickRequest& request) {
    return Next(picks_, pickRequests, request);
}

}  // namespace pw::test
