#include "tools/outlookhost/OutlookHost.h"

#include <thread>

#include "platform/core/Err.h"
#include "platform/registry/FileRegistry.h"
#include "tools/outlookhost/HostCommandBar.h"
#include "tools/outlookhost/MailWatch.h"

namespace pw::host {

namespace {

constexpr const char* kExplorerRibbon = "Microsoft.Outlook.Explorer";

std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

OutlookHost::OutlookHost(HostOptions options, const com::ProcessServices& services, LibraryLoader& loader,
                         std::ostream& out)
    : options_(std::move(options)),
      services_(services),
      out_(out),
      forms_(services.desktop, services.clock, "Microsoft Outlook", services.screen),
      addIns_(services, loader, out),
      ribbon_(out) {}

OutlookHost::~OutlookHost() { Stop(); }

void OutlookHost::Start() {
    // Two Outlooks on one profile would both export what arrives in its monitored folders.
    profileLock_.emplace(options_.profile);
    outlook::SimOutlookOptions options;
    options.profile = options_.profile;
    options.version = options_.version;
    outlook_ = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms_, activation_));
    outlook::RegisterSimOutlook(activation_, *outlook_, true);
    out_ << "Outlook " << options_.version << " started on " << options_.profile.string() << std::endl;
    if (addIns_.ConnectAll(outlook_->Application()) == 0)
        out_ << "No add-in is registered to load at start in " << registry::HiveFile(options_.profile).string()
             << ": register the add-in first with --register <folder>/QLXParchwise.so" << std::endl;
    // Outlook 2010 and later build the explorer's ribbon before start-up ends; 2007's explorer has none.
    if (MajorVersion() >= 14) ribbon_.Show(kExplorerRibbon, addIns_.AddIns());
    addIns_.StartupComplete();
}

void OutlookHost::Stop() {
    if (!outlook_) return;
    outlook_->Quit();
    addIns_.Disconnect();
    ribbon_.Clear();
    addIns_.Release();
    outlook_.reset();
    profileLock_.reset();
    out_ << "Outlook quit" << std::endl;
}

int OutlookHost::MajorVersion() const {
    try {
        return std::stoi(options_.version);
    } catch (...) {
        return 0;
    }
}

std::shared_ptr<outlook::Folder> OutlookHost::FolderAt(const std::string& path) const {
    const auto parts = PathParts(path);
    if (parts.empty()) throw Err(errnum::PathNotFound, "no folder named", path);
    try {
        auto folder = outlook_->Application()->GetNamespace("MAPI")->Folders()->Item(parts[0]);
        for (std::size_t i = 1; i < parts.size(); ++i) folder = folder->Folders()->Item(parts[i]);
        return folder;
    } catch (const Err&) {
        throw Err(errnum::PathNotFound, "no such folder", path);
    }
}

std::shared_ptr<outlook::Item> OutlookHost::ItemWithSubject(const std::string& subject) const {
    auto explorer = outlook_->Application()->ActiveExplorer();
    if (!explorer || !explorer->CurrentFolder()) throw Err(errnum::ObjectNotSet, "no folder is shown", subject);
    auto items = explorer->CurrentFolder()->Items();
    std::string subjects;
    for (int i = 1; i <= items->Count(); ++i) {
        auto item = items->Item(i);
        if (item && item->Subject() == subject) return item;
        if (item) subjects += "\n  \"" + item->Subject() + "\"";
    }
    throw Err(errnum::ElementNotFound,
              "no item \"" + subject + "\" in " + explorer->CurrentFolder()->FolderPath() +
                  (subjects.empty() ? std::string(", which is empty") : ", which holds:" + subjects));
}

void OutlookHost::ShowFolder(const std::string& path) {
    auto explorer = outlook_->Application()->ActiveExplorer();
    if (!explorer) throw Err(errnum::ObjectNotSet, "Outlook has no explorer window in front", path);
    explorer->SetCurrentFolder(FolderAt(path));
    out_ << "Folder " << explorer->CurrentFolder()->FolderPath() << std::endl;
}

void OutlookHost::Select(const std::vector<std::string>& subjects) {
    std::vector<std::shared_ptr<outlook::Item>> items;
    for (const auto& subject : subjects) items.push_back(ItemWithSubject(subject));
    outlook_->Select(items);
    out_ << "Selected " << items.size() << (items.size() == 1 ? " item" : " items") << std::endl;
}

void OutlookHost::Open(const std::string& subject) {
    auto item = ItemWithSubject(subject);
    outlook_->OpenInspector(item);
    out_ << "Opened \"" << subject << "\"" << std::endl;
    const std::string ribbonId = InspectorRibbonId(item->MessageClass());
    if (!ribbonId.empty() && MajorVersion() >= 12) ribbon_.Show(ribbonId, addIns_.AddIns());
}

std::string OutlookHost::ActiveRibbonId() {
    const auto window = outlook_->Application()->ActiveWindow();
    if (auto inspector = std::dynamic_pointer_cast<outlook::Inspector>(window))
        return inspector->CurrentItem() ? InspectorRibbonId(inspector->CurrentItem()->MessageClass()) : std::string();
    return MajorVersion() >= 14 && window ? kExplorerRibbon : "";
}

bool OutlookHost::Click(const std::string& controlPath) {
    const std::string ribbonId = ActiveRibbonId();
    if (!ribbonId.empty() && ribbon_.Click(ribbonId, controlPath)) return true;
    if (auto explorer = std::dynamic_pointer_cast<outlook::Explorer>(outlook_->Application()->ActiveWindow())) {
        const BarClick clicked = ClickBarControl(explorer, controlPath, out_);
        if (clicked != BarClick::NotFound) return clicked == BarClick::Clicked;
    }
    out_ << "No button " << controlPath << " on the ribbon or the command bars of the active window";
    std::vector<std::string> shown = ribbonId.empty() ? std::vector<std::string>() : ribbon_.ShownButtons(ribbonId);
    if (auto explorer = std::dynamic_pointer_cast<outlook::Explorer>(outlook_->Application()->ActiveWindow())) {
        for (std::string& line : ShownBarButtons(explorer)) shown.push_back(std::move(line));
    }
    if (shown.empty()) out_ << "; it shows none";
    else out_ << "; the buttons it shows (a menu's row as MENU/ID):";
    out_ << std::endl;
    for (const std::string& line : shown) out_ << "  " << line << std::endl;
    return false;
}

void OutlookHost::PrintBars() {
    const auto explorer = outlook_->Application()->ActiveExplorer();
    if (!explorer) throw Err(errnum::ObjectNotSet, "Outlook has no main window in front");
    PrintCommandBars(explorer, out_);
}

std::string OutlookHost::RibbonXml(const std::string& ribbonId) {
    ribbon_.Show(ribbonId, addIns_.AddIns());
    return ribbon_.CustomUI(ribbonId);
}

void OutlookHost::Watch(std::chrono::milliseconds duration) {
    MailWatch watch(options_.profile / "Stores");
    out_ << "Watching the stores for new mail" << std::endl;
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        for (const auto& file : watch.Take()) {
            try {
                if (auto item = outlook_->Arrived(file))
                    out_ << "New mail in " << item->Parent()->FolderPath() << ": \"" << item->Subject() << "\"" << std::endl;
            } catch (const Err& err) {
                out_ << "Cannot take " << file.string() << " as mail: " << err.description() << std::endl;
            }
        }
        outlook_->DoEvents();
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::optional<std::string> OutlookHost::MenuXml(const std::string& menuId) {
    const std::string ribbonId = ActiveRibbonId();
    return ribbonId.empty() ? std::nullopt : ribbon_.MenuContent(ribbonId, menuId);
}

}  // namespace pw::host
