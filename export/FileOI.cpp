#include "export/FileOI.h"

#include "export/CommonDialog.h"

namespace pw {

std::string OpenFileFromDisk(SharedObjects& so, const std::string& filter) {
    return AskForFile(so, "FileOI.OpenFileFromDisk", filter, ShowOpen);
}

}  // namespace pw
