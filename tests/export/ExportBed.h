// The add-in's shared objects with settings, a simulated Outlook on the test's items, the
// safe-object library, and a processing executable in the add-in's folder that the fake launcher
// "starts": tests read back the argument text it was given.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/launcher/ArgumentText.h"
#include "shared/Settings.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/OutlookItemsBed.h"

namespace pw::test {

class ExportBed : public OutlookItemsBed {
protected:
    ExportBed() {
        so.objSettings = std::make_unique<cSettings>(so);
        Touch(own.file("QLXParchwise"));
    }

    // The argument text of every start of the processing executable, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> lines;
        for (const auto& call : launcher->calls_) {
            if (call.kind == "Spawn" && call.program == own.file("QLXParchwise"))
                lines.push_back(launcher::JoinArguments(call.args));
        }
        return lines;
    }

    // RandomNumber draws these numbers in turn (each within the bounds it is drawn with), the last
    // one again once they run out.
    void Draw(std::deque<std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>>> numbers) {
        std::deque<double> fractions;
        for (const auto& [n, bounds] : numbers)
            fractions.push_back((n - bounds.first + 0.5) / static_cast<double>(bounds.second - bounds.first));
        so.random = std::make_unique<FixedRandom>(std::move(fractions));
    }

    // "Chart for Q3" (an inline picture, hidden, and a PDF attachment), with Outlook started on it.
    std::shared_ptr<outlook::Item> Chart() {
        PutFixture("Chart for Q3.eml");
        StartOutlook();
        return Find("Chart for Q3");
    }

    cSettings& settings() { return *so.objSettings; }
    std::string Temp(const std::string& name = {}) const { return name.empty() ? temp.path().string() : temp.file(name); }
};

// Bounds of the numbers the export draws.
inline constexpr std::pair<std::int32_t, std::int32_t> kHtmlNumber{10000, 99999};
inline constexpr std::pair<std::int32_t, std::int32_t> kTempAttachments{1000000, 9999999};
inline constexpr std::pair<std::int32_t, std::int32_t> kFourDigits{1000, 9999};
inline constexpr std::pair<std::int32_t, std::int32_t> kThreeDigits{100, 999};
inline constexpr std::pair<std::int32_t, std::int32_t> kSixDigits{100000, 999999};

}  // namespace pw::test
