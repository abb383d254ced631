// cSettings: the user's export options and the monitored-folder list, kept in the registry as text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "shared/MonitoredFolders.h"
#include "shared/SharedObjects.h"

namespace pw {

class cSettings {
public:
    explicit cSettings(SharedObjects& so) : so_(so) {}

    std::int16_t intPaperSize = 0;  // Word paper-size code; 2 (Letter) when nothing is stored
    std::int16_t intPaperOrientation = 0;
    std::int16_t intSaveAttachments = 0;
    std::int16_t intExcludeInlineImages = 0;
    std::int16_t intExcludeHiddenAttachments = 0;
    std::int16_t intOverwriteAttachments = 0;
    std::int16_t intExcludeAttachmentsOutputForAuto = 0;
    std::int16_t intAppendPDFOption = 0;
    std::int16_t intOutputToSubFolder = 0;
    std::int16_t intExportAttachmentsToPDF = 0;
    std::int16_t intAttachmentsPDF = 0;
    std::int16_t intExcludeAttachmentPDFs = 0;
    std::int16_t intIgnoreStylesInHTMLAttachment = 0;
    // Nothing until ReadSettings runs.
    std::shared_ptr<cMonitoredFolders> objMonitoredFolders;

    // Fills every member from the registry; a value that is missing, unreadable or not a 16-bit
    // number leaves its field as it was. Never raises.
    void ReadSettings();
    // Stores every member; a value that cannot be written is skipped. Never raises.
    void WriteSettings();

private:
    SharedObjects& so_;
    // When the stored list did not load in full: the list's text as it was loaded. Until the list
    // differs from it, writing would only lose the records that did not load, so the stored value stays.
    std::optional<std::string> listAsPartlyLoaded_;
};

}  // namespace pw
