/*
 * Joins the add-in folder, without its trailing slash, with the help file's name, and opens the
 * file only when it exists.
 */
#include "addin/HelpDocument.h"

#include "platform/files/PathStyle.h"
#include "shared/FileNames.h"
#include "shared/ProgramLauncher.h"

namespace pw {

void OpenHelpDocument(SharedObjects& so) {
    const std::string path = files::PathJoin(StripTrailingSlash(so.ownFolder), "Parchwise.pdf");
    if (Fso(so).FileExists(path)) ShellOpenDocument(so, path);
}

}  // namespace pw
