#include "export/ItemHtml.h"

#include "export/FileSystem.h"
#include "export/TemporaryNames.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"

namespace pw {

std::string ReplaceinlineImageCIDToFilePath(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                            const std::string& basePath) {
    std::string html;
    bool claimed = false;
    const bool named = RunReported(so, "MSOffice.ReplaceinlineImageCIDToFilePath", false, [&](Procedure& proc) {
        proc.at(10);
        FileSystem(so);
        if (!basePath.empty()) {
            html = basePath + ".htm";
        } else {
            // The executable later removes the file, its "_files" folder and a folder of the bare number.
            html = ClaimTemporaryFile(so, StripTrailingSlash(TemporaryPath(so)), 10000, 99999, ".htm", {"_files", ""});
            claimed = true;
        }
        return true;
    });
    if (!named) return {};
    const bool saved = IgnoreErr("SaveAs", [&] {
        if (!item) throw ObjectNotSet("item");
        item->SaveAs(html, outlook::olHTML);
    });
    // A refused save leaves no file to convert: not the placeholder, and not an older file of the name.
    if (!saved) {
        if (claimed) IgnoreErr("let the name go", [&] { FileSystem(so).DeleteFile(html, true); });
        return {};
    }
    const bool exists = IgnoreErr("exists", [&] { return FileSystem(so).FileExists(html); }).value_or(false);
    return exists ? html : std::string();
}

}  // namespace pw
