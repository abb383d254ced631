#include "export/FormatTable.h"

#include "export/SaveFileDialog.h"
#include "platform/core/AsciiText.h"
#include "shared/DocumentFormats.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

}  // namespace

std::string GetExtensionForFormat(std::int16_t format) {
    const auto* row = FindDocumentFormat(format);
    return row ? std::string(row->extension) : "";
}

std::string FilterForFormat(std::int16_t format) {
    const auto* row = FindDocumentFormat(format);
    return row ? std::string(row->filter) : "";
}

std::string GetSaveFileNameForFormat(SharedObjects& so, std::int16_t format) {
    const std::string filter = FilterForFormat(format);
    if (filter.empty()) return {};
    return SaveFileToDisk(so, filter);
}

std::string RemoveFormatExtension(const std::string& path, std::int16_t format) {
    const std::string extension = LowerAscii(GetFileExtension(path));
    if (extension.empty()) return path;
    // The HTM filter offers ".html" too: such a name is the format's own, not one to add ".htm" to.
    const bool ownExtension = extension == GetExtensionForFormat(format) ||
                              (format == word::wdFormatFilteredHTML && extension == ".html");
    if (!ownExtension) return path;
    return path.substr(0, path.rfind('.'));
}

}  // namespace pw
