#include "export/FormatTable.h"

#include "export/SaveFileDialog.h"
#include "shared/DocumentFormats.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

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
    const std::string extension = Lower(GetFileExtension(path));
    if (extension.empty()) return path;
    // The HTM filter offers ".html" too: such a name is the format's own, not one to add ".htm" to.
    const bool ownExtension = extension == GetExtensionForFormat(format) ||
                              (format == word::wdFormatFilteredHTML && extension == ".html");
    if (!ownExtension) return path;
    return path.substr(0, path.rfind('.'));
}

}  // namespace pw
