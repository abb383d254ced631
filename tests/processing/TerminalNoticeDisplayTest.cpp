/*
 * Checks the text the terminal notice display writes for a sequence of Draw and Close calls, both
 * when it writes one line per change and when it redraws one line in place.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "processing/TerminalNoticeDisplay.h"

namespace pw {
namespace {

// A repeated identical state prints nothing, a state whose flag is false prints its text without
// the count, and Close adds nothing after a full line.
TEST(TerminalNoticeDisplayTest, WithoutATerminalEveryChangeIsALineOfItsOwn) {
    std::ostringstream out;
    auto display = MakeTerminalNoticeDisplay(out, false);
    display->Draw({"Converting", true, 0, 3});
    display->Draw({"Converting", true, 0, 3});  // a repaint that changes nothing
    display->Draw({"Converting", true, 1, 3});
    display->Close();
    display->Draw({"Merging", false, 98, 100});
    display->Close();
    EXPECT_EQ(out.str(), "Converting (0 of 3)\nConverting (1 of 3)\nMerging\n");
}

TEST(TerminalNoticeDisplayTest, AtATerminalTheLineIsRedrawnInPlaceAndEndedWhenTheNoticeGoes) {
    std::ostringstream out;
    auto display = MakeTerminalNoticeDisplay(out, true);
    display->Close();  // nothing shown yet: nothing to end
    display->Draw({"Converting documents", true, 9, 10});
    display->Draw({"Merging", true, 98, 100});
    display->Draw({"Merging", true, 98, 100});
    display->Close();
    display->Close();
    // The second text is 11 characters shorter (19 against 30), so 11 spaces blank the rest of the
    // earlier one; only the first Close after a draw ends the line.
    EXPECT_EQ(out.str(), "\rConverting documents (9 of 10)\rMerging (98 of 100)" + std::string(11, ' ') + "\n");
}

}  // namespace
}  // namespace pw
