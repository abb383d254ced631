// Addresses that run script when a reader follows them: a document keeps no link to one.
#pragma once

#include <string_view>

namespace pw::office {

// True for a "javascript:" or "vbscript:" address as browsers read one: its scheme in any case,
// character references decoded (numeric ones with or without ";", "&colon;", "&Tab;", "&NewLine;"),
// and blanks and control characters before the ":" passed over.
bool RunsScript(std::string_view address);

}  // namespace pw::office
