// The command lines with which the add-in starts the processing executable: one conversion, or a job.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

// The program the add-in starts, from its own folder.
inline constexpr const char* kProcessingProgram = "QLXParchwise";

// Five tokens joined by single spaces: the item HTML file, the destination without extension, the
// format number, the forward flag ("-1" or "0"), and the attachment folder, which may be empty (the
// line then ends with the space after the flag). Spaces inside paths travel as "[WS]". With
// `replaceReadOnly` a sixth token "-1" follows: the document there is replaced even when it is
// marked read-only.
std::string SingleConversionCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                        bool forward, const std::string& attachmentFolder,
                                        bool replaceReadOnly = false);

// The first four tokens of the single-conversion form, with no trailing space.
std::string MergedHtmlCommandLine(const std::string& html, const std::string& destination, std::int16_t format,
                                  bool forward);

// A job that ends in one merged PDF: the job file, the forward flag, "1" (merge), the append flag.
std::string MergeJobCommandLine(const std::string& jobFile, bool forward, bool append);

// A job whose outputs stay apart: the job file and the forward flag.
std::string BatchJobCommandLine(const std::string& jobFile, bool forward);

}  // namespace pw
