// One merger run from its arguments to its exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/files/DiskWrites.h"

namespace pw::sheafbinder {

class Forwarder;

// Exit codes, like qpdf's: success, an error (nothing written, the target as it was), and
// warnings (the merge was written, but entries were skipped or repaired, or forwarding failed to
// happen).
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitError = 2;
inline constexpr int kExitWarnings = 3;

// Reads the arguments, merges, and forwards the result when asked, through `forwarder`; without
// one a forward request is reported as not available. Every problem goes to `err` as
// "SheafBinder: <message>"; nothing is thrown. `temporaryFolder` is the user's private temporary
// folder: the target's lock is kept there (without one nothing is merged), the growing PDFs' queue
// there tells whether the run that started the merger holds a turn, and once the merge is over, the
// listed PDFs that lie there are deleted, also when it failed (the run that started the merger
// reports the items that were not added, and nothing tries them again); the target and the item's
// own PDF stay. Once a mail holds them, so are the forwarded files that lie there. The result
// reaches the disk through `disk`.
int Run(const std::vector<std::string>& arguments, Forwarder* forwarder, std::ostream& err,
        const std::string& temporaryFolder = {}, files::DiskWrites& disk = files::RealDiskWrites()) noexcept;

}  // namespace pw::sheafbinder
