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
    for (const auto& watch : watchers_) watch(form);
    if (formActions_.empty()) return;
    auto action = std::move(formActions_.front());
    formActions_.pop_front();
    action(form);
}

std::optional<std::string> ScriptedResponder::FileDialog(const forms::FileDialogRequest& request) {
    auto answer = AnswerFileDialog(request);
    if (!answer) return std::nullopt;
    return std::move(answer->fileName);
}

std::optional<forms::FileDialogAnswer> ScriptedResponder::AnswerFileDialog(const forms::FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (files_.empty()) return std::nullopt;
    auto choice = std::move(files_.front());
    files_.pop_front();
    if (!choice.path) return std::nullopt;
    return forms::FileDialogAnswer{std::move(*choice.path), choice.filterIndex.value_or(request.filterIndex)};
}

std::optional<std::string> ScriptedResponder::BrowseForFolder(const forms::FolderDialogRequest& request) {
    return Next(folders_, folderRequests, request);
}

std::optional<std::string> ScriptedResponder::PickOutlookFolder(const forms::OutlookFolderPickRequest& request) {
    return Next(picks_, pickRequests, request);
}

std::vector<forms::AddressBookEntry> ScriptedResponder::AddressBook(const forms::AddressBookRequest& request) {
    addressBookRequests.push_back(request);
    if (addresses_.empty()) return {};
    auto entries = std::move(addresses_.front());
    addresses_.pop_front();
    return entries;
}

}  // namespace pw::test
