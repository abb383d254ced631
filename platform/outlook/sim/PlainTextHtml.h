// Plain text as HTML that keeps its layout: line breaks, runs of spaces, tab stops.
#pragma once

#include <libxml/tree.h>

#include <string>

namespace pw::outlook::sim {

// One line of text as HTML text shows it: tabs go to the next stop of eight columns, and every
// space that follows a space or starts the line is a no-break space, so that no run collapses
// while the line may still wrap at its first space.
std::string KeepSpacing(const std::string& line);

// A <div class="PlainText"> of the text, one line per line of HTML, in a fixed-width font so that
// columns aligned with spaces stay aligned: Courier New at 10 points, as Outlook prints plain text,
// so that lines of 80 columns fit the text width of Letter and A4. The style names one family, the
// only form a word processor takes as a font name.
xmlNodePtr PlainTextDiv(const std::string& text);

}  // namespace pw::outlook::sim
