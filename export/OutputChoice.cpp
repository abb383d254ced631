#include "export/OutputChoice.h"

#include "export/FileSystem.h"
#include "export/FormatTable.h"
#include "shared/FileNames.h"

namespace pw {

std::string AskForDestination(SharedObjects& so, std::int16_t format) {
    for (;;) {
        const std::string chosen = GetSaveFileNameForFormat(so, format);
        if (chosen.empty()) return {};
        const std::string destination = RemoveFormatExtension(chosen, format);
        const std::string output = StripTrailingSlash(destination) + GetExtensionForFormat(format);
        if (!FileSystem(so).FileExists(output)) return destination;
        const auto answer = so.forms.MsgBox("'" + GetFileNameFromPath(output) +
                                                "' already exists!\r\n\r\nDo you want to overwrite it?",
                                            forms::vbYesNoCancel + forms::vbQuestion, so.identity.title);
        if (answer == forms::MsgBoxResult::Yes) return destination;
        if (answer == forms::MsgBoxResult::Cancel) return {};
    }
}

}  // namespace pw
