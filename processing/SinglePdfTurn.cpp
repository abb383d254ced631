#include "processing/SinglePdfTurn.h"

#include "platform/core/Clock.h"
#include "platform/core/IgnoreErr.h"
#include "processing/RunOutcome.h"
#include "shared/SinglePdfQueue.h"

namespace pw {

namespace {

// Says on standard error which hand-overs the wait gave up on, and that the item goes on without
// them: the item still joins the PDF, so the run is not failed for it.
void NoteGiveUp(const ProcessRun& run, const std::filesystem::path& ticket, const std::vector<std::string>& waitingFor) {
    const std::string pdf = SinglePdfQueue::PdfOf(ticket).value_or("its PDF");
    std::string list;
    for (const std::string& handOver : waitingFor) list += (list.empty() ? "" : ", ") + handOver;
    NoteOnStandardError(run, "No item ahead of this one for " + pdf + " came to its end within " +
                                 DurationText(run.queueGiveUpAfter) + "; this item goes on without waiting for " +
                                 list + ".");
}

}  // namespace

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
    const Clock& clock = run_.so.forms.clock();
    std::vector<std::string> waitingFor = queue.Ahead(*ticket_);
    std::int64_t lastEnd = clock.NowMs();
    while (static_cast<int>(waitingFor.size()) >= ahead) {
        if (clock.NowMs() - lastEnd >= run_.queueGiveUpAfter.count()) {
            NoteGiveUp(run_, *ticket_, waitingFor);
            return;
        }
        run_.pauseWhileWaiting();
        std::vector<std::string> now = queue.Ahead(*ticket_);
        if (now.size() < waitingFor.size()) lastEnd = clock.NowMs();
        waitingFor = std::move(now);
    }
}

}  // namespace pw
