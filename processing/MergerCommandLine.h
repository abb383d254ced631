// The argument text the PDF merger is started with, in its two forms.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

// What marks a PDF attachment in a list that goes to the merger: written straight after its path.
inline constexpr const char* kPasswordMarker = ".PASSWORD";

// The attachment form: the list (CRLF-joined, PDF attachments marked), the target, the forward
// flag ("-1" or "0"), the add-to-existing flag ("1" appending to the target, "0" a new file), the
// append option "0", and the item PDF, which is empty when appending (the line then ends with a
// space). Paths and the list have their spaces written as "[WS]".
std::string AttachmentMergerArguments(const std::string& pdfList, const std::string& target, bool forward,
                                      bool addToExisting, const std::string& itemPdf);

// The job form: the list of converted documents, the target, the forward and add-to-existing flags
// ("-1" or "0" each), and the append option as decimal text.
std::string JobMergerArguments(const std::string& pdfList, const std::string& target, bool forward,
                               bool addToExisting, std::int16_t appendOption);

}  // namespace pw
