// Fourth part: one item at a time, end to end, as a user who exports one mail waits for it: the
// executable against a fresh `soffice --convert-to pdf` on the profiles a user of the office may have.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::bench {

struct SingleItemFigures {
    // Each run from the process's start until its end, the PDF written.
    std::vector<double> executableMs;  // QLXParchwise <item> <dest> 17 0
    std::vector<double> readyMs;       // soffice on a profile that has done its first start
    std::vector<double> defaultMs;     // soffice on the office's default profile, as headless use leaves it
    std::vector<double> seededMs;      // soffice on a new profile seeded as the office layer seeds one
    std::vector<double> templateMs;    // soffice on a new copy of a prepared profile, the copy included
};

// `runs` rounds, each running every variant once in turn, so that the machine's load weighs on all
// alike. Throws std::runtime_error when a run fails or leaves its output out.
SingleItemFigures RunSingleItems(const std::filesystem::path& work, int runs);

}  // namespace pw::bench
