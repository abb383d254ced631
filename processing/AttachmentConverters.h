// The converters an attachment can go to on its way to a PDF, held by the run so tests can record them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pw {

struct ProcessRun;

// Each gives the PDF it wrote (destination + ".pdf"), or empty when it produced nothing, and
// reports its own errors. Word, Excel and PowerPoint delete the source they were given; the
// image route leaves it.
struct AttachmentConverters {
    using WordConverter = std::function<std::string(ProcessRun& run, const std::string& source,
                                                    std::string& destination, std::int32_t format, bool quitWord)>;
    using OfficeConverter = std::function<std::string(ProcessRun& run, const std::string& source,
                                                      const std::string& destination, std::int32_t format,
                                                      bool quitApplication)>;
    using ImageConverter = std::function<std::string(ProcessRun& run, const std::string& caption,
                                                     const std::string& imagePath, const std::string& destination,
                                                     std::int32_t format)>;

    WordConverter word;
    OfficeConverter excel;
    OfficeConverter powerPoint;
    ImageConverter image;
};

// Word, Excel, PowerPoint and the image route, as the executable has them.
AttachmentConverters OfficeAttachmentConverters();

}  // namespace pw
