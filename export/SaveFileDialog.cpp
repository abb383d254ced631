#include "export/SaveFileDialog.h"

#include "export/CommonDialog.h"

namespace pw {

std::string SaveFileToDisk(SharedObjects& so, const std::string& filter) {
    return AskForFile(so, "MSOffice.SaveFileToDisk", filter, ShowSave);
}

}  // namespace pw
