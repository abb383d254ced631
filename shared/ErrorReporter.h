// The one place where both deliverables tell the user about an unexpected error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Err.h"
#include "platform/core/Procedure.h"
#include "shared/SharedObjects.h"

namespace pw {

// Shows the first error of a run in the error-report form; every later one is dropped. Never throws.
// It first makes sure Outlook is reachable (StartOutlook with the inbox), so the executable's report
// names Outlook's version; where none can be reached the report still shows, and its version line
// says so, and the deliverable is not shut down for it.
void ReportError(SharedObjects& so, const Err& err, std::int16_t statement, std::string_view label) noexcept;
inline void ReportError(SharedObjects& so, const Err& err, const Procedure& proc) noexcept {
    ReportError(so, err, proc.statement(), proc.label());
}

// Keeps the run's first failure in one line, for the end of the run to tell (the executable's exit
// code): ReportError keeps what it reports; a failure shown only as a message, or not at all (a
// missing input, a conversion that wrote nothing), is noted here. Line ends become spaces.
void NoteFailure(SharedObjects& so, std::string_view what) noexcept;

// The report's text; the processing executable's begins with Outlook's version line.
std::string BuildErrorReport(const Err& err, std::int16_t statement, std::string_view label,
                             const std::string* outlookVersion);

// Opens a mail to the maker that carries the report: saved, then displayed. Never throws.
void SendErrorReportMail(SharedObjects& so, const std::string& report) noexcept;

std::string GetBuildNumber(const SharedObjects& so);

}  // namespace pw
