// How automatic export names its documents: the format index, the naming schemes, the sender.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/outlook/Outlook.h"
#include "shared/MonitoredFolder.h"
#include "shared/SharedObjects.h"

namespace pw {

// The Word save-format number of an automatic-export format index, its row in the format table
// (0 PDF, 1 XPS, 2 DOC, 3 DOCX, 4 RTF, 5 MHT, 6 HTM, 7 ODT); any other index DOC.
std::int16_t GetWordFormatFromIndex(std::int16_t index);

// "mm.dd.yyyy_hh.mm.ss" in local time, the hour on the 24-hour clock.
std::string NamingTime(std::chrono::system_clock::time_point time);

// The record's naming scheme applied to the item and cleaned as a file name: 0 subject and received
// time, 1 subject and sender name, 2 subject and the clock's time, 3 subject and sender address,
// 4 subject; parts joined by "_". A part that cannot be read is left empty. Any other scheme, and
// any failure (reported), give the empty text.
std::string GetDocumentName(SharedObjects& so, const std::shared_ptr<outlook::Item>& item,
                            const cMonitoredFolder& record);

// The sender's display name, or (`nameWanted` false) SMTP address, else the address as it is held;
// the empty text when the safe-object library or the sender cannot be had. Never raises.
std::string GetSenderNameOrAddress(SharedObjects& so, const std::shared_ptr<outlook::Item>& item, bool nameWanted);

}  // namespace pw
