// cMonitoredFolders: the monitored-folder list and its text form, kept in the setting "MonitoredFolders".
//
// Text form: one record per folder, records joined by CR LF (none after the last); each record is
// eight fields joined by TAB: folder path, mailbox flag ("-1" or "0"), destination folder, format
// index, naming-scheme index, single-PDF flag, single-PDF file name, overwrite flag. Texts are
// written as they are; spaces at both ends of the whole text are removed.
#pragma once

#include <string>

#include "shared/MonitoredFolderDictionary.h"
#include "shared/SharedObjects.h"

namespace pw {

class cMonitoredFolders {
public:
    explicit cMonitoredFolders(SharedObjects& so) : so_(so) {}

    // Folder path to record; callers add, read and remove entries directly.
    MonitoredFolderDictionary dicList;

    // Replaces the content by the records of `text`; the first record of a folder path wins. A
    // record that cannot be read is reported and skipped, and the records after it are still taken.
    // True when every record was taken.
    bool FromString(const std::string& text);
    std::string ToString() const;

private:
    SharedObjects& so_;
};

}  // namespace pw
