#include "processing/FileTypes.h"

#include <algorithm>
#include <array>

#include "platform/core/AsciiText.h"
#include "processing/PathParts.h"

namespace pw {

namespace {

constexpr std::array<std::string_view, 17> kWordTypes{"docx", "docm", "xml",  "doc", "htm", "html",
                                                      "mht",  "mhtml", "dotx", "dotm", "dot", "rtf",
                                                      "txt",  "odt",  "wpd",  "wps", "pdf"};
constexpr std::array<std::string_view, 17> kExcelTypes{"xl",   "xlsx", "xlsm", "xlsb", "xlam", "xltx",
                                                       "xltm", "xls",  "xlt",  "xla",  "xlm",  "xlw",
                                                       "odc",  "uxdc", "ods",  "csv",  "prn"};
constexpr std::array<std::string_view, 10> kPowerPointTypes{"pptx", "ppt", "pptm", "ppsx", "pps",
                                                            "ppsm", "potx", "pot", "potm", "odp"};
constexpr std::array<std::string_view, 9> kImageTypes{"bmp", "gif", "jpg", "jpeg", "png", "tif", "tiff", "psd", "pcx"};
constexpr std::array<std::string_view, 2> kHtmlTypes{"htm", "html"};

template <std::size_t N>
bool Lists(const std::array<std::string_view, N>& types, std::string_view fileName) {
    const std::string extension = LowerBareExtension(fileName);
    return std::find(types.begin(), types.end(), extension) != types.end();
}

}  // namespace

std::string LowerBareExtension(std::string_view fileName) {
    return LowerAscii(GetBareExtension(fileName));
}

bool IsSupportedFileType(std::string_view fileName) {
    return Lists(kWordTypes, fileName) || IsExcelFileType(fileName) || IsPowerPointFileType(fileName) ||
           IsImageFileType(fileName);
}

bool IsExcelFileType(std::string_view fileName) { return Lists(kExcelTypes, fileName); }
bool IsPowerPointFileType(std::string_view fileName) { return Lists(kPowerPointTypes, fileName); }
bool IsImageFileType(std::string_view fileName) { return Lists(kImageTypes, fileName); }
bool IsHtmlFileType(std::string_view fileName) { return Lists(kHtmlTypes, fileName); }

}  // namespace pw
