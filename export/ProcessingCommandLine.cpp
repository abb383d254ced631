#include "export/ProcessingCommandLine.h"

#include "shared/SpacePlaceholder.h"

namespace pw {

std::string MergedHtmlCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                  bool forward) {
    return EncodeSpaces(html) + " " + EncodeSpaces(destination) + " " + std::to_string(format) + " " +
           (forward ? "-1" : "0");
}

std::string SingleConversionCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                        bool forward, const std::string& attachmentFolder) {
    return MergedHtmlCommandLine(html, destination, format, forward) + " " + EncodeSpaces(attachmentFolder);
}

}  // namespace pw
