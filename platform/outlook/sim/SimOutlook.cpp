#include "platform/outlook/SimOutlook.h"

#include <stdexcept>

#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimApplication.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimExplorer.h"
#include "platform/outlook/sim/SimFolder.h"
#include "platform/outlook/sim/SimInspector.h"

namespace pw::outlook {

SimOutlook MakeSimOutlook(SimOutlookOptions options, forms::FormsRuntime& forms, com::Activation& activation) {
    SimOutlook outlook;
    outlook.session_ = sim::Session::Start(std::move(options), forms, activation);
    outlook.application_ = std::make_shared<sim::SimApplication>(outlook.session_);
    return outlook;
}

void RegisterSimOutlook(com::Activation& activation, const SimOutlook& outlook, bool running) {
    auto application = outlook.Application();
    activation.Register("Outlook.Application", [application] { return application; });
    if (running) activation.RegisterRunning("Outlook.Application", application);
}

void SimOutlook::SetVersion(std::string version) { session_->SetVersion(std::move(version)); }

void SimOutlook::FailNext(const std::string& member, Err err) { session_->Seams().FailNext(member, std::move(err)); }

void SimOutlook::Select(std::vector<std::shared_ptr<Item>> items) {
    auto explorer = session_->ActiveExplorer();
    if (!explorer) throw std::logic_error("no explorer is active to select in");
    explorer->Select(std::move(items));
}

std::shared_ptr<Inspector> SimOutlook::OpenInspector(std::shared_ptr<Item> item) {
    if (!item) throw std::invalid_argument("an inspector needs an item");
    auto inspector = session_->AddInspector(std::move(item));
    session_->BringToFront(inspector);
    return inspector;
}

std::shared_ptr<Item> SimOutlook::Deliver(const std::string& folderPath, std::string_view message) {
    auto folder = session_->FolderAt(folderPath);
    if (!folder) throw sim::NotFound("folder " + folderPath);
    return folder->Receive(message);
}

namespace {
std::shared_ptr<sim::SimFolder> FolderOfDirectory(const std::shared_ptr<sim::SimFolder>& folder,
                                                  const std::filesystem::path& directory) {
    if (!folder->IsRoot() && folder->Directory() == directory) return folder;
    for (const auto& child : folder->Children()) {
        if (auto found = FolderOfDirectory(child, directory)) return found;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Item> SimOutlook::Arrived(const std::filesystem::path& file) {
    auto folder = FolderOfDirectory(session_->Root(), file.parent_path());
    if (!folder || folder->Directory().parent_path() == session_->Root()->Directory()) return nullptr;
    return folder->Adopt(file);
}

void SimOutlook::DeliverLater(std::string folderPath, std::string message) {
    // The session, not this handle, is what the message loop keeps.
    session_->Post([weak = std::weak_ptr<sim::Session>(session_), folderPath = std::move(folderPath),
                    message = std::move(message)] {
        auto session = sim::Lock(weak);
        auto folder = session->FolderAt(folderPath);
        if (!folder) throw sim::NotFound("folder " + folderPath);
        folder->Receive(message);
    });
}

void SimOutlook::Post(std::function<void()> message) { session_->Post(std::move(message)); }

void SimOutlook::DoEvents() { session_->Forms().DoEvents(); }

void SimOutlook::CloseInspectors() { session_->CloseInspectors(); }

void SimOutlook::CloseAllWindows() { session_->CloseAllWindows(); }

std::shared_ptr<Explorer> SimOutlook::OpenExplorer(std::shared_ptr<Folder> folder) {
    auto explorer = application_->Explorers()->Add(std::move(folder));
    explorer->Display();
    return explorer;
}

void SimOutlook::Quit() {
    session_->CloseInspectors();
    while (!session_->Explorers().empty()) {
        auto newest = session_->Explorers().back();
        newest->Close();
    }
    session_->Tell(session_->AppEvents().Quit);
}

std::vector<SimOutlook::WrittenMail> SimOutlook::WrittenMails() const { return session_->Written(); }

std::vector<std::filesystem::path> SimOutlook::Saved() const {
    std::vector<std::filesystem::path> files;
    for (const auto& mail : session_->Written())
        if (mail.kind == Written::Saved) files.push_back(mail.file);
    return files;
}

std::vector<std::filesystem::path> SimOutlook::Displayed() const {
    std::vector<std::filesystem::path> files;
    for (const auto& mail : session_->Written())
        if (mail.kind == Written::Displayed) files.push_back(mail.file);
    return files;
}

}  // namespace pw::outlook
