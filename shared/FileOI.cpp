#include "shared/FileOI.h"

#include "platform/core/Procedure.h"
#include "shared/ErrorReporter.h"

namespace pw {

std::string OpenFileFromDisk(SharedObjects& so, const std::string& filter) {
    Procedure proc("FileOI.OpenFileFromDisk");
    try {
        proc.at(10);
        forms::FileDialogRequest request;
        request.filter = filter;
        request.fileName.clear();
        request.flags = 5;  // read-only box ticked and hidden
        proc.at(20);
        const auto chosen = so.forms.responder().FileDialog(request);
        proc.at(30);
        return chosen.value_or(std::string());
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        return {};
    }
}

}  // namespace pw
