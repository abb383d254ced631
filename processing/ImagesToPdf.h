// Images among the attachments become PDFs: a page holding the picture, converted by Word.
#pragma once

#include <cstdint>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

// The PDF written (destination + ".pdf"), or empty when nothing was produced; the image stays.
std::string fncConvertImageToPDF(ProcessRun& run, const std::string& caption, const std::string& imagePath,
                                 const std::string& destination, std::int32_t format);

}  // namespace pw
