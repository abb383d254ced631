// Word conversion: one source opened in the run's Word instance, set up, saved in a save format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/office/Word.h"
#include "processing/ProcessRun.h"

namespace pw {

// The extension of a Word save-format number; empty for a number outside the table.
std::string WordFormatExtension(std::int32_t format);

// The first Word instance the ProgIDs give, newest first; nothing when none can be made. Never reports.
std::shared_ptr<word::Application> CreateWordApplication(SharedObjects& so);

// Converts the source into destination + the format's extension and gives that path, or empty when
// no file was written. The destination has no extension; when the name is cut to fit, the caller's
// destination holds the cut form afterwards. The source and its picture folders are deleted. A source
// that is not there gives nothing silently, a missing PDF writer is offered; any other failure that
// leaves no file (no Word, a source that will not open, a refused save) is reported.
std::string ConvertRTF2WordDocuments(ProcessRun& run, const std::string& source, std::string& destination,
                                     std::int32_t format, bool quitWord);

// Deletes the source and the folders "<base>_files" and "<base>" beside it: the item HTML the
// add-in left in the temporary folder. A source anywhere else is a person's own file and stays.
void subDeleteConvertedSource(ProcessRun& run, const std::string& source) noexcept;

// Turns linked pictures into pictures stored in the document. Errors are ignored.
void subEmbedLinkedPictures(word::Document& document) noexcept;

}  // namespace pw
