#include "addin/QLXFileExporter.h"

#include <algorithm>
#include <optional>

#include "addin/CommandDispatcher.h"
#include "addin/DynamicMenus.h"
#include "addin/ExplorerCollection.h"
#include "addin/ExplorersHook.h"
#include "addin/HostGuard.h"
#include "addin/RibbonCallbacks.h"
#include "addin/RibbonXml.h"
#include "addin/StartStop.h"
#include "platform/core/AsciiText.h"
#include "platform/core/Deref.h"
#include "platform/core/Procedure.h"
#include "shared/OutlookAccess.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

constexpr const char* kOldVersionText =
    "This add-in does not support this particular Outlook version!\r\n"
    "You need Outlook 2007 or later version to proceed.\r\n\r\n"
    "Uninstall this add-in via your control panel.";

// Arguments of a call by name that are not what the member takes.
struct BadArguments {
    com::HRESULT result;
};

std::string TextArg(const std::vector<com::DispValue>& args, std::size_t index) {
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
    if (std::holds_alternative<std::monostate>(args[index])) return {};
    throw BadArguments{com::DISP_E_TYPEMISMATCH};
}

template <class T>
std::shared_ptr<T> ObjectArg(const std::vector<com::DispValue>& args, std::size_t index) {
    if (std::holds_alternative<std::monostate>(args[index])) return nullptr;
    const auto* object = std::get_if<com::ObjectPtr>(&args[index]);
    if (!object) throw BadArguments{com::DISP_E_TYPEMISMATCH};
    if (!*object) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(*object);
    if (!typed) throw BadArguments{com::DISP_E_TYPEMISMATCH};
    return typed;
}

}  // namespace

QLXFileExporter::QLXFileExporter(AddInState& addin, Start start)
    : so_(addin.so),
      addin_(addin),
      start_(start ? std::move(start) : Start([](AddInState& state) { StartingPoint(state, false); })) {}

QLXFileExporter::~QLXFileExporter() {
    Stop();
    subKillObjects(addin_);
}

com::HRESULT QLXFileExporter::OnConnection(const com::ObjectPtr& Application, addinhost::ext_ConnectMode ConnectMode,
                                           const com::ObjectPtr& /*AddInInst*/,
                                           addinhost::CustomArray& /*custom*/) noexcept {
    return GuardHostCall(so_, "Addin.OnConnection", [&] {
        RunReported(so_, "Addin.OnConnection", [&](Procedure& proc) {
            proc.at(10);
            application_ = std::dynamic_pointer_cast<outlook::Application>(Application);
            so_.objOutlookApp = application_;
        });
        // Enabled by the user while Outlook runs: Outlook raises no start-up event for it then.
        if (ConnectMode == addinhost::ext_cm_AfterStartup || ConnectMode == addinhost::ext_cm_External) StartUp();
    });
}

com::HRESULT QLXFileExporter::OnDisconnection(addinhost::ext_DisconnectMode /*RemoveMode*/,
                                              addinhost::CustomArray& /*custom*/) noexcept {
    return GuardHostCall(so_, "Addin.OnDisconnection", [&] {
        Stop();
        subKillObjects(addin_);
    });
}

com::HRESULT QLXFileExporter::OnAddInsUpdate(addinhost::CustomArray& /*custom*/) noexcept { return com::S_OK; }

com::HRESULT QLXFileExporter::OnStartupComplete(addinhost::CustomArray& /*custom*/) noexcept {
    return GuardHostCall(so_, "Addin.OnStartupComplete", [&] { StartUp(); });
}

com::HRESULT QLXFileExporter::OnBeginShutdown(addinhost::CustomArray& /*custom*/) noexcept {
    return GuardHostCall(so_, "Addin.OnBeginShutdown", [&] {
        Stop();
        subKillObjects(addin_);
    });
}

com::HRESULT QLXFileExporter::GetCustomUI(const std::string& RibbonID, std::string* xml) noexcept {
    if (!xml) return com::E_POINTER;
    return GuardHostCall(so_, "Addin.GetCustomUI", [&] { *xml = pw::GetCustomUI(so_, RibbonID); });
}

// Every step runs, whatever the one before did; the last error is shown at the end.
void QLXFileExporter::StartUp() {
    std::optional<Err> pending;
    auto step = [&](auto&& body) {
        try {
            body();
        } catch (...) {
            pending = CaughtErr();
        }
    };
    std::int16_t version = 0;
    step([&] { version = GetVersion(so_); });
    if (version < 12) {
        step([&] { so_.forms.MsgBox(kOldVersionText, forms::vbCritical | forms::vbOKOnly, so_.identity.title); });
        step([&] { subKillObjects(addin_); });
    } else {
        step([&] { start_(addin_); });
        step([&] { WatchForMainWindows(); });
    }
    if (pending) {
        step([&] { so_.forms.MsgBox("Addin.OnStartupComplete\r\n" + pending->description(), forms::vbOKOnly); });
    }
}

void QLXFileExporter::Stop() noexcept {
    newExplorers_.reset();
    quit_.reset();
    application_.reset();
}

void QLXFileExporter::WatchForMainWindows() {
    if (!application_) return;
    newExplorers_ = Deref(application_->Explorers()).Events().NewExplorer.subscribe(
        [this](const std::shared_ptr<outlook::Explorer>& explorer) {
            GuardHostCall(so_, "Addin.NewExplorer", [&] { RestartFor(explorer); });
        });
    // Outlook is ending: no window it opens from now on brings the add-in back.
    quit_ = application_->Events().Quit.subscribe([this] { newExplorers_.reset(); });
}

void QLXFileExporter::RestartFor(const std::shared_ptr<outlook::Explorer>& explorer) {
    if (so_.objOutlookApp || !application_) return;
    so_.objOutlookApp = application_;
    start_(addin_);
    // The hook made by the start began listening during this very event: it is told of the window
    // that brought the add-in back, unless the start wrapped it already.
    const auto hook = addin_.objExplorersEvent;
    const bool tracked = addin_.colExplorers && addin_.colExplorers->Tracking(explorer);
    if (hook && explorer && !tracked) hook->oExplorers_NewExplorer(explorer);
}

com::HRESULT QLXFileExporter::Invoke(const std::string& name, const std::vector<com::DispValue>& args,
                                     com::DispValue* result, com::ExcepInfo* error) noexcept {
    struct Member {
        const char* name;
        std::size_t arity;
    };
    static constexpr Member kMembers[] = {
        {"fncbuildui", 1},          {"getsingleitemvisibity", 1}, {"getmultipleitemsvisibity", 1},
        {"getcontentxml", 1},       {"getstandardxml", 1},        {"getcontextmenus", 1},
        {"getmultipleitemscontextmenu", 0}, {"subexecuteaction", 1}, {"onload", 1},
        {"getimages", 1},
    };
    std::string member;
    try {
        member = LowerAscii(name);
    } catch (...) {
        return com::E_FAIL;
    }
    const auto found = std::find_if(std::begin(kMembers), std::end(kMembers),
                                    [&](const Member& m) { return member == m.name; });
    if (found == std::end(kMembers)) return com::DISP_E_UNKNOWNNAME;
    if (args.size() != found->arity) return com::DISP_E_BADPARAMCOUNT;

    // Arguments first: what the member cannot take never reaches it.
    std::string text;
    std::shared_ptr<ribbon::IRibbonControl> control;
    std::shared_ptr<ribbon::IRibbonUI> ribbonUI;
    try {
        if (member == "fncbuildui" || member == "getstandardxml" || member == "getcontextmenus") text = TextArg(args, 0);
        else if (member == "onload") ribbonUI = ObjectArg<ribbon::IRibbonUI>(args, 0);
        else if (member != "getimages" && !args.empty()) control = ObjectArg<ribbon::IRibbonControl>(args, 0);
    } catch (const BadArguments& bad) {
        return bad.result;
    } catch (...) {
        return com::E_FAIL;
    }

    com::DispValue value;
    const com::HRESULT hr = GuardCallback(error, [&] {
        if (member == "fncbuildui") value = fncBuildUI(so_, text);
        else if (member == "getsingleitemvisibity") value = GetSingleItemVisibity(addin_);
        else if (member == "getmultipleitemsvisibity") value = GetMultipleItemsVisibity(addin_);
        else if (member == "getcontentxml") value = GetContentXML(Deref(control).Id());
        else if (member == "getstandardxml") value = GetStandardXML(text);
        else if (member == "getcontextmenus") value = GetContextMenus(text);
        else if (member == "getmultipleitemscontextmenu") value = GetMultipleItemsContextMenu();
        else if (member == "subexecuteaction") SubExecuteAction(addin_, control);
        else if (member == "onload") OnLoad(addin_, ribbonUI);
        // getImages gives nothing: no document names it.
    });
    if (hr == com::S_OK && result) *result = std::move(value);
    return hr;
}

}  // namespace pw
