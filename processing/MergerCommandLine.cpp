#include "processing/MergerCommandLine.h"

#include "shared/SpacePlaceholder.h"

namespace pw {

namespace {
// A truth value as a 16-bit integer: true is -1.
const char* Truth(bool value) { return value ? "-1" : "0"; }
}  // namespace

std::string AttachmentMergerArguments(const std::string& pdfList, const std::string& target, bool forward,
                                      bool addToExisting, const std::string& itemPdf) {
    return EncodeSpaces(pdfList) + " " + EncodeSpaces(target) + " " + Truth(forward) + " " +
           (addToExisting ? "1" : "0") + " 0 " + EncodeSpaces(itemPdf);
}

std::string JobMergerArguments(const std::string& pdfList, const std::string& target, bool forward,
                               bool addToExisting, std::int16_t appendOption) {
    return EncodeSpaces(pdfList) + " " + EncodeSpaces(target) + " " + Truth(forward) + " " + Truth(addToExisting) +
           " " + std::to_string(appendOption);
}

}  // namespace pw
