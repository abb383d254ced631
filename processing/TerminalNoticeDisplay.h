// The progress notice for a person at a terminal: one progress line on a stream.
#pragma once

#include <memory>
#include <ostream>

#include "processing/NoticeDisplay.h"

namespace pw {

// Writes "<message> (<value> of <max>)" to `out`: redrawn in place ("\r") when `inPlace`, else one
// line per change. The stream must outlive the display.
std::unique_ptr<NoticeDisplay> MakeTerminalNoticeDisplay(std::ostream& out, bool inPlace);

// The same on stderr, in place when stderr is a terminal.
std::unique_ptr<NoticeDisplay> MakeStderrNoticeDisplay();

}  // namespace pw
