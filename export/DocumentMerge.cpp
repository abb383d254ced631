#include "export/DocumentMerge.h"

#include <set>
#include <string>
#include <vector>

#include "export/AttachmentSaving.h"
#include "export/FileSystem.h"
#include "export/HtmlTagStrippers.h"
#include "export/ItemHtml.h"
#include "export/OutputChoice.h"
#include "export/PictureReferences.h"
#include "export/ProcessingCommandLine.h"
#include "export/ProcessingStart.h"
#include "export/TemporaryNames.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

constexpr const char* kItemSeparator = "<BR><BR><HR><BR><BR>";
constexpr const char* kPageEnd = "</body></html>";

// The pages of the items after the first, removed once the merge is over. Until then they keep their
// numbers taken, so that no later item of the merge draws one again and its pictures, copied under
// that number, replace another's.
class LaterPages {
public:
    explicit LaterPages(SharedObjects& so) : so_(so) {}
    ~LaterPages() {
        // After a shutdown during the merge the file-system object is gone; it is not made again for this.
        if (!so_.objFSO) return;
        for (const auto& page : pages_) IgnoreErr("delete an item page", [&] { so_.objFSO->DeleteFile(page, true); });
    }
    LaterPages(const LaterPages&) = delete;
    LaterPages& operator=(const LaterPages&) = delete;
    void Add(std::string page) { pages_.push_back(std::move(page)); }

private:
    SharedObjects& so_;
    std::vector<std::string> pages_;
};

// The page as Outlook wrote it; unlike ReadFile, a page that cannot be read raises.
std::string ReadPage(SharedObjects& so, const std::string& path) {
    const auto stream = FileSystem(so).OpenTextFile(path);
    std::string text = stream->AtEndOfStream() ? std::string() : stream->ReadAll();
    stream->Close();
    return text;
}

// Copies a later item's pictures into the merged picture folder as "<number>_<file>", points its page
// at them, and removes its own picture folder. Gives the page.
std::string GatherPictures(SharedObjects& so, std::string page, const std::string& base, const std::string& number,
                           const std::string& mergedPictures, const std::string& prefix) {
    auto& fso = FileSystem(so);
    if (!fso.FolderExists(mergedPictures)) fso.CreateFolder(mergedPictures);
    const std::string pictures = base + "_files";
    if (!fso.FolderExists(pictures)) return page;
    std::set<std::string> names;
    for (const auto& file : fso.GetFolderFiles(pictures)) {
        const std::string name = GetFileNameFromPath(file);
        fso.CopyFile(file, files::PathJoin(mergedPictures, number + "_" + name), true);
        names.insert(name);
    }
    page = RewritePictureReferences(page, number, names, prefix);
    IgnoreErr("delete the item's picture folder", [&] { fso.DeleteFolder(pictures, true); });
    return page;
}

}  // namespace

void SaveItemsInOneDocument(SharedObjects& so, const std::shared_ptr<outlook::Selection>& items, std::int16_t format,
                            bool forward) {
    LaterPages laterPages(so);
    RunReported(so, "Main.SaveItemsInOneDocument", [&](Procedure& proc) {
        proc.at(10);
        const int count = Deref(items).Count();
        const std::string temp = StripTrailingSlash(TemporaryPath(so));
        std::string destination;
        if (forward) {
            const std::string prefix = "MergedDocuments" + std::to_string(count) + "_";
            destination = files::PathJoin(temp, prefix + std::to_string(DrawFreeStem(so, temp, prefix, 100, 999)));
        } else {
            destination = AskForDestination(so, format);
            if (destination.empty()) return;
        }

        // The merged page is the first saved item's page, its picture folder the merged one.
        std::string mergedBase, mergedPictures, prefix, merged;
        for (int i = 1; i <= count; ++i) {
            proc.at(20);
            so.forms.DoEvents();
            // Outlook quit during the yield: the add-in's objects are gone, and so is the merge.
            if (!so.objOutlookApp) return;
            proc.at(30);
            const auto item = items->Item(i);
            const std::string html = ReplaceinlineImageCIDToFilePath(so, item, "");
            if (!html.empty()) {
                proc.at(40);
                const std::string base = html.substr(0, html.size() - 4);  // without ".htm"
                const std::string number = GetFileNameFromPath(base);
                std::string page = ReadPage(so, html);
                if (mergedBase.empty()) {
                    mergedBase = base;
                    mergedPictures = base + "_files";
                    prefix = number + "_files";
                } else {
                    proc.at(50);
                    laterPages.Add(html);
                    page = GatherPictures(so, std::move(page), base, number, mergedPictures, prefix);
                }
                proc.at(60);
                if (merged.empty()) merged = StripHtmlClosingTags(page);
                else merged += kItemSeparator + StripHtmlDocumentTags(page);
            }
            proc.at(70);
            // Every item's attachments go into the one folder beside the document.
            const auto& settings = Settings(so);
            if (!forward && settings.intSaveAttachments != 0) {
                subSaveAttachmentsToFolder(so, item, StripTrailingSlash(GetFolderOfPath(destination)),
                                           GetLastPathElement(destination),
                                           {.excludeInline = settings.intExcludeInlineImages != 0,
                                            .excludeHidden = settings.intExcludeHiddenAttachments != 0,
                                            .useAsIs = true});
            }
        }

        proc.at(80);
        if (merged.empty()) return;
        // The items' double quotes stay: they are the user's text and the quotes of attribute values.
        merged += kPageEnd;
        proc.at(90);
        const std::string mergedHtml = SaveFile(so, mergedBase + ".htm", merged);
        // SaveFile has reported why the page could not be written.
        if (mergedHtml.empty()) return;
        proc.at(100);
        StartProcessing(so, MergedHtmlCommandLine(mergedHtml, destination, format, forward), {mergedHtml});
    });
}

}  // namespace pw
