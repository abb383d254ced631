#include "export/ProcessingCommandLine.h"

#include "shared/SpacePlaceholder.h"

namespace pw {

namespace {
const char* Flag(bool value) { return value ? "-1" : "0"; }
}  // namespace

std::string MergedHtmlCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                  bool forward) {
    return EncodeSpaces(html) + " " + EncodeSpaces(destination) + " " + std::to_string(format) + " " +
           Flag(forward);
}

std::string SingleConversionCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                        bool forward, const std::string& attachmentFolder, bool replaceReadOnly) {
    std::string line = MergedHtmlCommandLine(html, destination, format, forward) + " " + EncodeSpaces(attachmentFolder);
    if (replaceReadOnly) line += std::string(" ") + Flag(true);
    return line;
}

std::string MergeJobCommandLine(const std::string& jobFile, bool forward, bool append) {
    return BatchJobCommandLine(jobFile, forward) + " 1 " + Flag(append);
}

std::string BatchJobCommandLine(const std::string& jobFile, bool forward) {
    return EncodeSpaces(jobFile) + " " + Flag(forward);
}

}  // namespace pw
