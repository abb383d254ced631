// The attachment file types the executable can turn into PDFs, told by the file name's extension.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// The extension after the last "." (the whole name when it has none), lower-cased.
std::string LowerBareExtension(std::string_view fileName);

// Each compares the lower-cased extension exactly with its own list.
bool IsSupportedFileType(std::string_view fileName);  // Word types, pdf, and the three lists below
bool IsExcelFileType(std::string_view fileName);
bool IsPowerPointFileType(std::string_view fileName);
bool IsImageFileType(std::string_view fileName);
bool IsHtmlFileType(std::string_view fileName);

}  // namespace pw
