// The executable's side of a growing PDF's queue: the ticket of the hand-over this run works on,
// held until the run's part of the PDF is done, and the wait for the hand-overs ahead of it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "processing/ProcessRun.h"

namespace pw {

class SinglePdfTurn {
public:
    // Claims the ticket of `key` (the file the run was started on); holds none when the queue has
    // none, as for every run that is not part of a growing PDF.
    SinglePdfTurn(ProcessRun& run, std::string key);
    // Removes the ticket: the hand-overs behind it may go on.
    ~SinglePdfTurn();
    SinglePdfTurn(const SinglePdfTurn&) = delete;
    SinglePdfTurn& operator=(const SinglePdfTurn&) = delete;

    bool Held() const { return ticket_.has_value(); }
    // Tries again to claim a ticket that was not there yet when the run began.
    void ClaimIfMissing();
    // Waits until fewer than kConversionsAtOnce - 1 hand-overs ahead of this one to the same PDF
    // are under way, so that a burst of mail runs no more than that many offices at once; returns
    // at once without a ticket.
    void AwaitConversion();
    // Waits until no hand-over ahead of this one to the same PDF is under way; returns at once
    // without a ticket.
    void AwaitTurn();
    // Either wait gives up once the run's queueGiveUpAfter has passed without a hand-over ahead
    // coming to its end, writes the hand-overs it gave up on to standard error, and returns: a run
    // that hangs holds the PDF up no longer than that, and the item still joins the PDF, so the run
    // ends as its items did.

    static constexpr int kConversionsAtOnce = 4;

private:
    void AwaitFewerAhead(int ahead);

    ProcessRun& run_;
    std::string key_;
    std::optional<std::filesystem::path> ticket_;
};

}  // namespace pw
