#include "export/SaveFileDialog.h"

#include "platform/core/Procedure.h"
#include "platform/forms/Dialogs.h"
#include "shared/CommonDialog.h"
#include "shared/ReportedRun.h"

namespace pw {

std::string SaveFileToDisk(SharedObjects& so, const std::string& filter) {
    return RunReported(so, "MSOffice.SaveFileToDisk", {}, [&](Procedure& proc) {
        proc.at(10);
        auto& options = so.CommonDialogOptions;
        options.FileName.clear();
        options.Filter = filter;
        options.Flags = forms::OFN_READONLY | forms::OFN_HIDEREADONLY;
        proc.at(20);
        ShowSave(so);
        proc.at(30);
        return options.FileName;
    });
}

}  // namespace pw
