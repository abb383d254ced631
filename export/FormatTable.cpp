#include "export/FormatTable.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "export/SaveFileDialog.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

constexpr std::int16_t kHtm = 10;

struct FormatRow {
    std::int16_t format;
    const char* extension;
    const char* filter;
};

constexpr FormatRow kFormats[] = {
    {0, ".doc", "Word documents (*.doc)|*.doc"},
    {6, ".rtf", "Rich Text (*.rtf)|*.rtf"},
    {9, ".mht", "Web Archive (*.mht)|*.mht"},
    {10, ".htm", "HTML documents (*.htm, *.html)|*.htm;*.html"},
    {16, ".docx", "Word 2007 (*.docx)|*.docx"},
    {17, ".pdf", "Portable Document (*.pdf)|*.pdf"},
    {18, ".xps", "XPS Document (*.xps)|*.xps"},
    {23, ".odt", "Open Document (*.odt)|*.odt"},
};

const FormatRow* Row(std::int16_t format) {
    auto it = std::find_if(std::begin(kFormats), std::end(kFormats), [&](const FormatRow& r) { return r.format == format; });
    return it == std::end(kFormats) ? nullptr : it;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string GetExtensionForFormat(std::int16_t format) {
    const auto* row = Row(format);
    return row ? row->extension : "";
}

std::string FilterForFormat(std::int16_t format) {
    const auto* row = Row(format);
    return row ? row->filter : "";
}

std::string GetSaveFileNameForFormat(SharedObjects& so, std::int16_t format) {
    const std::string filter = FilterForFormat(format);
    if (filter.empty()) return {};
    return SaveFileToDisk(so, filter);
}

std::string RemoveFormatExtension(const std::string& path, std::int16_t format) {
    const std::string extension = Lower(GetFileExtension(path));
    if (extension.empty()) return path;
    constexpr std::string_view kExportExtensions[] = {".pdf", ".doc", ".htm", ".html", ".mht",
                                                      ".xps", ".rtf", ".docx", ".odt"};
    const bool exportFormat =
        std::find(std::begin(kExportExtensions), std::end(kExportExtensions), extension) != std::end(kExportExtensions);
    // The HTM filter offers ".html" too: such a name is the format's own, not one to add ".htm" to.
    const bool ownExtension = extension == GetExtensionForFormat(format) || (format == kHtm && extension == ".html");
    if (!exportFormat || !ownExtension) return path;
    return path.substr(0, path.rfind('.'));
}

}  // namespace pw
