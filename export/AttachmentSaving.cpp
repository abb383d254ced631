#include "export/AttachmentSaving.h"

#include <variant>

#include "export/FileSystem.h"
#include "export/SafeObjectWrapper.h"
#include "export/TemporaryNames.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/LiesInside.h"
#include "platform/files/PathStyle.h"
#include "platform/safemapi/SafeMapi.h"
#include "shared/ErrorReporter.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/Settings.h"

namespace pw {

namespace {

std::string ReplaceAll(std::string text, const std::string& find, const std::string& with) {
    if (find.empty()) return text;
    for (auto at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
    return text;
}

std::string TrimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ContentId(const safemapi::Attachment& attachment) {
    const auto value = attachment.Fields(safemapi::PR_ATTACH_CONTENT_ID);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

bool Hidden(const safemapi::Attachment& attachment) {
    const auto value = attachment.Fields(safemapi::PR_ATTACHMENT_HIDDEN);
    const auto* flag = std::get_if<bool>(&value);
    return flag && *flag;
}

// The attachments folder, and whether this call made it.
struct AttachmentsFolder {
    std::string name;  // empty when the folder cannot be had
    bool made = false;
};

// The attachments folder: made here, or taken as it is.
AttachmentsFolder MakeAttachmentsFolder(SharedObjects& so, const std::string& parent, const std::string& baseName,
                                        bool useAsIs, bool replaceExisting) {
    auto& fso = FileSystem(so);
    std::string name = files::PathJoin(parent, baseName + "_Attachments");
    auto create = [&] { return IgnoreErr("create the folder", [&] { fso.CreateFolder(name); }); };
    if (useAsIs) {
        if (fso.FolderExists(name)) return {name, false};
        return create() ? AttachmentsFolder{name, true} : AttachmentsFolder{};
    }
    if (replaceExisting) {
        if (fso.FolderExists(name)) IgnoreErr("delete the old folder", [&] { fso.DeleteFolder(name, true); });
        // A folder that could not be deleted is used as it is.
        if (fso.FolderExists(name)) return {name, false};
        return create() ? AttachmentsFolder{name, true} : AttachmentsFolder{};
    }
    // A folder made here is this export's own: a name taken, also by another export in the
    // meantime, gets four random digits, drawn again until one is free.
    for (int draw = 0; draw <= kMaxNameDraws; ++draw) {
        if (draw > 0) name = files::PathJoin(parent, baseName + "_Attachments" + std::to_string(RandomNumber(so, 1000, 9999)));
        if (fso.FolderExists(name) || fso.FileExists(name)) continue;
        try {
            fso.CreateFolder(name);
            return {name, true};
        } catch (const Err& err) {
            if (err.number() != errnum::FileAlreadyExists) return {};
        }
    }
    throw Err(errnum::FileAlreadyExists, "No free name for the attachments of " + baseName, "Parchwise");
}

// A folder made here whose name is not handed on: in the temporary folder no run would ever take it
// away, so it goes with what was saved into it. Anywhere else it stays, with the attachments saved
// so far.
void LetGoOfFolder(SharedObjects& so, const AttachmentsFolder& folder) noexcept {
    if (!folder.made) return;
    IgnoreErr("remove the folder", [&] {
        if (files::LiesInside(folder.name, TemporaryPath(so))) FileSystem(so).DeleteFolder(folder.name, true);
    });
}

// The file the attachment is written to, created empty so that it is this export's; empty when
// no free name was found.
std::string ClaimAttachmentFile(SharedObjects& so, const std::string& folder, const std::string& fileName) {
    auto& fso = FileSystem(so);
    std::string target = files::PathJoin(folder, fileName);
    if (fso.FileExists(target)) {
        bool replaced = false;
        if (so.objSettings && so.objSettings->intOverwriteAttachments != 0)
            replaced = IgnoreErr("delete the old file", [&] { fso.DeleteFile(target, true); });
        if (!replaced) target = files::PathJoin(folder, ClashName(so, fileName));
    }
    for (int draw = 0; draw < kMaxNameDraws; ++draw) {
        if (!fso.FileExists(target) && CreateFileExclusively(so, target)) return target;
        target = files::PathJoin(folder, ClashName(so, fileName));
    }
    return {};
}

}  // namespace

AttachmentFolderOptions AttachmentOptionsFromSettings(const cSettings& settings, AttachmentFolderOptions how) {
    how.excludeInline = settings.intExcludeInlineImages != 0;
    how.excludeHidden = settings.intExcludeHiddenAttachments != 0;
    return how;
}

std::string SafeAttachmentName(SharedObjects& so, const std::string& fileName) {
    const auto slash = fileName.find_last_of("\\/");
    const std::string last = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    std::string clean = CleanFileName(RandomSource(so), last);
    if (clean == "." || clean == "..") clean = CleanFileName(RandomSource(so), "");
    return clean;
}

std::string ClashName(SharedObjects& so, const std::string& fileName) {
    const std::string extension = GetFileExtension(fileName);
    return ReplaceAll(fileName, extension, "") + "_" + std::to_string(RandomNumber(so, 1000, 9999)) + extension;
}

std::string subSaveAttachmentsToFolder(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                       const std::string& folder, const std::string& baseName,
                                       const AttachmentFolderOptions& options) {
    Procedure proc("Main.subSaveAttachmentsToFolder");
    AttachmentsFolder made;
    try {
        proc.at(10);
        if (!item) throw ObjectNotSet("item");
        const auto attachments = item->Attachments();
        if (!attachments) throw ObjectNotSet("Attachments");
        if (attachments->Count() == 0) return {};
        proc.at(20);
        made = MakeAttachmentsFolder(so, StripTrailingSlash(folder), baseName, options.useAsIs,
                                     options.replaceExisting);
        const std::string& name = made.name;
        if (name.empty()) return {};
        proc.at(30);
        const auto safe = GetSafeObject(so, item);
        if (!safe) {
            LetGoOfFolder(so, made);
            return {};
        }
        proc.at(40);
        // The count and the walk through the attachments run with errors ignored: a failure ends the walk.
        const auto list = IgnoreErr("attachments", [&] { return safe->Attachments(); }).value_or(nullptr);
        const int count = list ? IgnoreErr("count", [&] { return list->Count(); }).value_or(0) : 0;
        for (int i = 1; i <= count; ++i) {
            const auto attachment = IgnoreErr("next attachment", [&] { return list->Item(i); }).value_or(nullptr);
            if (!attachment) break;
            proc.at(50);
            const bool isInline = !TrimSpaces(ContentId(*attachment)).empty();
            const bool isHidden = Hidden(*attachment);
            if ((options.excludeInline && isInline) || (options.excludeHidden && isHidden)) continue;
            proc.at(60);
            const std::string fileName = attachment->FileName();
            if (fileName.empty()) continue;
            proc.at(70);
            const std::string target = ClaimAttachmentFile(so, name, SafeAttachmentName(so, fileName));
            if (target.empty()) continue;
            proc.at(80);
            if (!IgnoreErr("save the attachment", [&] { attachment->SaveAsFile(target); }))
                IgnoreErr("let the name go", [&] { FileSystem(so).DeleteFile(target, true); });
        }
        // Also when nothing was saved: the folder the user asked for is there, empty, and a run that
        // converts the attachments is told of it.
        return name + files::kPathSeparator;
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        LetGoOfFolder(so, made);
        return {};
    }
}

}  // namespace pw
