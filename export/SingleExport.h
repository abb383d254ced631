// The export of one item: the interactive export, and the core step every export road goes through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "shared/SharedObjects.h"

namespace pw {

// Asks for the output file (save dialog with the format's filter, then, when the file exists, whether
// to overwrite it: No asks again, Cancel ends) and hands the item on. The item HTML path handed to
// the processing executable, or the empty text when nothing was exported.
std::string SaveOutlookItemToWordDocuments(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                           std::int16_t format, bool forward);

// How one export road hands an item on; every flag is off unless named.
struct SaveDocumentOptions {
    bool startProcessing = false;           // start the processing executable on the item
    bool forward = false;                   // the document goes to a new mail, not beside the item
    bool replaceAttachmentsFolder = false;  // an attachments folder of the output's name is replaced
    bool automatic = false;                 // a monitored folder's export
    bool skipAttachments = false;           // the caller saves the attachments itself, or none
    bool replaceReadOnly = false;           // the document there is replaced even when marked read-only
};

// Saves the item as HTML in the temporary folder; for PDF with attachment conversion on, saves the
// attachments into a fresh temporary folder (handed out through `attachmentTempFolder`); starts the
// processing executable when asked, without waiting; then saves the attachments beside the output
// when the settings ask for it (never when forwarding, never with `skipAttachments`, and not for
// automatic export when the settings exclude it). `destination` is the output path without
// extension; empty does nothing. The item HTML path, or the empty text when nothing was done.
std::string SaveDocumentFromSpecfiedPath(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                                         const std::string& destination, std::int16_t format,
                                         const SaveDocumentOptions& options, std::string& attachmentTempFolder);

// A file base name for a forwarded item: its subject cleaned by RemoveIllegalChars (characters a name
// cannot hold and control characters removed, length capped), or "Attachment" and three random
// digits when nothing is left.
std::string GetAttachmentForwardName(SharedObjects& so, const std::shared_ptr<outlook::Item>& item);

}  // namespace pw
