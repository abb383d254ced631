// cMonitoredFolder: one watched Outlook folder or mailbox, and how its new items are exported.
#pragma once

#include <cstdint>
#include <string>

namespace pw {

struct cMonitoredFolder {
    bool blnMailbox = false;            // strFolderPath names a mailbox user whose shared inbox is watched
    std::string strFolderPath;          // "\\Store\Folder\..." or the mailbox user's name; the list's key
    std::int16_t intDocumentFormat = 0;  // automatic-export format index, 0 PDF to 7 ODT
    std::string strDestinationFolder;
    std::int16_t intNamingScheme = 0;  // 0 to 4
    std::int16_t blnSinglePDF = 0;     // non-zero: every new item goes into one growing PDF
    std::string strSinglePDFName;
    std::int16_t blnOverwrite = 0;  // non-zero: existing output is overwritten

    bool operator==(const cMonitoredFolder&) const = default;
};

}  // namespace pw
