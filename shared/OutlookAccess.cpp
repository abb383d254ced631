#include "shared/OutlookAccess.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/forms/Form.h"
#include "shared/ErrorReporter.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

// ProgIDs tried after the running-object lookup and direct creation, newest first.
constexpr const char* kVersionedProgIds[] = {"Outlook.Application.14", "Outlook.Application.12",
                                             "Outlook.Application.11", "Outlook.Application.10",
                                             "Outlook.Application.9", "Outlook.Application"};

std::shared_ptr<outlook::Application> AttachOrCreateOutlook(const com::Activation& activation) {
    auto asApp = [](const com::ObjectPtr& object) { return std::dynamic_pointer_cast<outlook::Application>(object); };
    if (auto app = IgnoreErr("running Outlook", [&] { return asApp(activation.GetObject("Outlook.Application")); });
        app && *app)
        return *app;
    if (auto app = IgnoreErr("new Outlook", [&] { return asApp(activation.CreateObject("Outlook.Application")); });
        app && *app)
        return *app;
    for (const char* progId : kVersionedProgIds) {
        if (auto app = IgnoreErr(progId, [&] { return asApp(activation.CreateObject(progId)); }); app && *app)
            return *app;
    }
    return nullptr;
}

}  // namespace

void StartOutlook(SharedObjects& so, std::int32_t folderType) {
    if (!so.objOutlookApp) {
        so.objOutlookApp = AttachOrCreateOutlook(so.activation);
        if (!so.objOutlookApp) {
            // One message, one shutdown: there is nothing further to try.
            IgnoreErr("message", [&] { so.forms.MsgBox("Error trying to start Outlook!", forms::vbOKOnly); });
            NoteFailure(so, "Error trying to start Outlook!");
            if (so.Terminate) so.Terminate();
            return;
        }
        const std::int16_t version = GetVersion(so);
        if (version <= 9) {
            IgnoreErr("message", [&] {
                so.forms.MsgBox("Outlook 2003 or later required to use this application!\r\n" + std::to_string(version),
                                forms::vbCritical, so.identity.title);
            });
            NoteFailure(so, "Outlook 2003 or later required to use this application!");
            if (so.Terminate) so.Terminate();
            return;
        }
    }
    if (!so.objOutlookApp) return;

    if (auto ns = IgnoreErr("namespace", [&] { return so.objOutlookApp->GetNamespace("MAPI"); })) so.objNameSpace = *ns;

    auto active = IgnoreErr("active explorer", [&] { return so.objOutlookApp->ActiveExplorer(); });
    if (active && *active) return;

    auto explorers = IgnoreErr("explorers", [&] { return so.objOutlookApp->Explorers(); });
    if (!explorers || !*explorers) return;
    auto& list = **explorers;
    if (IgnoreErr("count", [&] { return list.Count(); }).value_or(-1) == 0) {
        IgnoreErr("add explorer", [&] { list.Add(Deref(so.objNameSpace).GetDefaultFolder(folderType)); });
    }
    IgnoreErr("activate", [&] { Deref(list.Item(1)).Activate(); });
}

std::int16_t GetVersion(SharedObjects& so) {
    if (so.cachedOutlookVersion != 0) return so.cachedOutlookVersion;
    return RunReported(so, "GetVersion", 0, [&](Procedure& proc) {
        proc.at(10);
        if (!so.objOutlookApp) StartOutlook(so, outlook::olFolderInbox);
        proc.at(20);
        const std::string version = Deref(so.objOutlookApp).Version();
        const auto point = version.find('.');
        if (point == std::string::npos) throw Err(errnum::TypeMismatch, "Type mismatch", "GetVersion");
        const std::string majorText = version.substr(0, point);
        std::size_t used = 0;
        long major = 0;
        try {
            major = std::stol(majorText, &used);
        } catch (const std::out_of_range&) {
            throw Err(errnum::Overflow, "Overflow", "GetVersion");
        } catch (const std::exception&) {
            throw Err(errnum::TypeMismatch, "Type mismatch", "GetVersion");
        }
        if (used != majorText.size()) throw Err(errnum::TypeMismatch, "Type mismatch", "GetVersion");
        if (major < INT16_MIN || major > INT16_MAX) throw Err(errnum::Overflow, "Overflow", "GetVersion");
        so.cachedOutlookVersion = static_cast<std::int16_t>(major);
        return so.cachedOutlookVersion;
    });
}

std::string GetFullFolderPath(const std::shared_ptr<outlook::Folder>& folder,
                              const std::shared_ptr<outlook::NameSpace>& nameSpace) {
    // Deep enough for any real store, and an end even when a parent chain loops.
    constexpr int kMaxDepth = 1024;
    if (!folder) return {};
    std::string path = IgnoreErr("name", [&] { return folder->Name(); }).value_or("");

    std::vector<std::string> topNames;
    IgnoreErr("top-level names", [&] {
        const auto folders = Deref(nameSpace).Folders();
        for (int i = 1, n = Deref(folders).Count(); i <= n; ++i) topNames.push_back(Deref(folders->Item(i)).Name());
    });

    auto current = folder;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto parent = IgnoreErr("parent", [&] { return current->Parent(); }).value_or(nullptr);
        if (!parent) {
            path = "\\\\" + path;
            break;
        }
        const std::string name = IgnoreErr("parent name", [&] { return parent->Name(); }).value_or("");
        if (std::find(topNames.begin(), topNames.end(), name) != topNames.end()) {
            path = "\\\\" + name + "\\" + path;
            break;
        }
        path = name + "\\" + path;
        current = parent;
    }
    return path;
}

std::shared_ptr<outlook::Folder> GetFolderFromPath(SharedObjects& so, const std::string& path) {
    if (path.find_first_not_of(' ') == std::string::npos) return nullptr;
    try {
        std::vector<std::string> parts;
        for (std::size_t start = 0;;) {
            const auto slash = path.find('\\', start);
            parts.push_back(path.substr(start, slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        auto& ns = Deref(so.objNameSpace);
        if (parts.size() == 1) {
            return ns.GetSharedDefaultFolder(ns.CreateRecipient(path), outlook::olFolderInbox);
        }
        if (parts.size() < 3) return nullptr;
        auto folder = Deref(ns.Folders()).Item(parts[2]);
        for (std::size_t i = 3; i < parts.size(); ++i) folder = Deref(Deref(folder).Folders()).Item(parts[i]);
        return folder;
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<outlook::Folder> PickOutlookFolder(SharedObjects& so, forms::Form* form) {
    if (!so.objOutlookApp) StartOutlook(so, outlook::olFolderInbox);
    IgnoreErr("activate explorer", [&] { Deref(Deref(so.objOutlookApp).ActiveExplorer()).Activate(); });
    auto picked = IgnoreErr("pick folder", [&] { return Deref(so.objNameSpace).PickFolder(); }).value_or(nullptr);
    // Bringing the calling form back to the front has no meaning without windows.
    (void)form;
    return picked;
}

void OpenOutlookExplorer(SharedObjects& so, std::int32_t folderType) {
    if (!so.objOutlookApp) StartOutlook(so, outlook::olFolderInbox);

    // Each step runs even when the one before failed; the last failure is what the user is shown.
    std::optional<Err> pending;
    std::int16_t pendingStatement = 0;
    auto step = [&](std::int16_t statement, auto&& body) {
        try {
            body();
        } catch (...) {
            pending = CaughtErr();
            pendingStatement = statement;
        }
    };

    std::shared_ptr<outlook::Explorers> explorers;
    std::shared_ptr<outlook::Folder> folder;
    std::shared_ptr<outlook::Explorer> explorer;
    int count = -1;
    if (!so.objNameSpace) step(60, [&] { so.objNameSpace = Deref(so.objOutlookApp).GetNamespace("MAPI"); });
    step(80, [&] {
        explorers = Deref(so.objOutlookApp).Explorers();
        count = Deref(explorers).Count();
    });
    if (count == 0 || pendingStatement == 80) {
        step(90, [&] { folder = Deref(so.objNameSpace).GetDefaultFolder(folderType); });
        step(100, [&] { explorer = Deref(explorers).Add(folder, 0); });
        step(110, [&] { Deref(explorer).Display(); });
    }
    if (pending) {
        IgnoreErr("message", [&] {
            so.forms.MsgBox("Can't access Outlook API!\r\nNot adequate permission over the folder/items!\r\n" +
                                std::to_string(pending->number()) + "\r\n" + pending->description() + "\r\n" +
                                std::to_string(pendingStatement),
                            forms::vbCritical, so.identity.title);
        });
    }
}

com::ObjectPtr CreateObjectWithOutlook(SharedObjects& so, const std::string& progId, bool outlookFirst) {
    auto direct = [&] { return IgnoreErr("create", [&] { return so.activation.CreateObject(progId); }).value_or(nullptr); };
    auto throughOutlook = [&] {
        return IgnoreErr("create with Outlook", [&] { return Deref(so.objOutlookApp).CreateObject(progId); })
            .value_or(nullptr);
    };
    if (!outlookFirst) {
        auto object = direct();
        if (!object && so.objOutlookApp) object = throughOutlook();
        return object;
    }
    if (!so.objOutlookApp) return nullptr;
    auto object = throughOutlook();
    return object ? object : direct();
}

void ShowFormModal(forms::Form& form) {
    IgnoreErr("show modal", [&] { form.Show(forms::ShowMode::Modal); });
}

}  // namespace pw
