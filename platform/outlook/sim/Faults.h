// Failures a test asks the simulated Outlook for: the next call of a member raises a given error.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Err.h"

namespace pw::outlook::sim {

class Faults {
public:
    // The members that can be made to fail, named "Object.Member".
    static bool Known(std::string_view member);

    // Queues `err` for the next call of `member`; several calls queue several failures.
    // Throws std::invalid_argument for a member that has no seam, so a misspelt test fails loudly.
    void FailNext(const std::string& member, Err err);

    // Called on entry of a member: raises the error queued for it, if any.
    void Check(std::string_view member);

private:
    std::map<std::string, std::deque<Err>, std::less<>> pending_;
};

}  // namespace pw::outlook::sim
