#include "processing/SinglePdfTurn.h"

#include "platform/core/IgnoreErr.h"
#include "shared/SinglePdfQueue.h"

namespace pw {

SinglePdfTurn::SinglePdfTurn(ProcessRun& run, std::string key) : run_(run), key_(std::move(key)) { ClaimIfMissing(); }

SinglePdfTurn::~SinglePdfTurn() {
    if (ticket_) SinglePdfQueue::Remove(*ticket_);
}

void SinglePdfTurn::ClaimIfMissing() {
    if (ticket_) return;
    ticket_ = IgnoreErr("claim the ticket", [&] { return SinglePdfQueue::InTemporaryFolder(run_.so).Claim(key_); })
                  .value_or(std::nullopt);
}

void SinglePdfTurn::AwaitConversion() { AwaitFewerAhead(kConversionsAtOnce - 1); }

void SinglePdfTurn::AwaitTurn() { AwaitFewerAhead(1); }

void SinglePdfTurn::AwaitFewerAhead(int ahead) {
    if (!ticket_) return;
    const auto queue = SinglePdfQueue::InTemporaryFolder(run_.so);
    while (queue.CountAhead(*ticket_) >= ahead) run_.pauseWhileWaiting();
}

}  // namespace pw
