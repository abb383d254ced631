#include "export/ItemHtml.h"

#include "export/FileSystem.h"
#include "export/TemporaryNames.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/FileErr.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"

namespace pw {

std::string ReplaceinlineImageCIDToFilePath(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                            const std::string& basePath) {
    return RunReported(so, "MSOffice.ReplaceinlineImageCIDToFilePath", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        FileSystem(so);
        std::string html;
        bool claimed = false;
        if (!basePath.empty()) {
            html = basePath + ".htm";
        } else {
            // The executable later removes the file, its "_files" folder and a folder of the bare number.
            html = ClaimTemporaryFile(so, StripTrailingSlash(TemporaryPath(so)), 10000, 99999, ".htm", {"_files", ""});
            claimed = true;
        }
        proc.at(20);
        try {
            if (!item) throw ObjectNotSet("item");
            item->SaveAs(html, outlook::olHTML);
        } catch (...) {
            const Err failure = CaughtErr();
            // A failed save leaves no file to convert: not the placeholder, and not an older file of the name.
            if (claimed) IgnoreErr("let the name go", [&] { FileSystem(so).DeleteFile(html, true); });
            // A write the system refused (a full disk) is told, naming the file; an item Outlook
            // refuses to save is not: the caller finds nothing to do.
            if (files::IsFileErr(failure)) throw failure;
            return {};
        }
        const bool exists = IgnoreErr("exists", [&] { return FileSystem(so).FileExists(html); }).value_or(false);
        return exists ? html : std::string();
    });
}

}  // namespace pw
