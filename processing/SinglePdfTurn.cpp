#include "processing/SinglePdfTurn.h"

#include "platform/core/Clock.h"
#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/ErrorReporter.h"
#include "shared/SinglePdfQueue.h"

namespace pw {

namespace {

// Says which hand-overs the wait gave up on, and that the item goes on without them.
void ReportGiveUp(SharedObjects& so, const std::filesystem::path& ticket, const std::vector<std::string>& waitingFor) {
    const std::string pdf = SinglePdfQueue::PdfOf(ticket).value_or("its PDF");
    std::string list;
    for (const std::string& handOver : waitingFor) list += (list.empty() ? "" : ", ") + handOver;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(SinglePdfTurn::kGiveUpAfter).count();
    const Procedure proc("SinglePdfTurn.AwaitTurn");
    ReportError(so,
                Err(errnum::Unknown,
                    "No item ahead of this one for " + pdf + " came to its end within " + std::to_string(seconds) +
                        " seconds; this item goes on without waiting for " + list + ".",
                    so.identity.shortTitle),
                proc);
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
        if (clock.NowMs() - lastEnd >= kGiveUpAfter.count()) {
            ReportGiveUp(run_.so, *ticket_, waitingFor);
            return;
        }
        run_.pauseWhileWaiting();
        std::vector<std::string> now = queue.Ahead(*ticket_);
        if (now.size() < waitingFor.size()) lastEnd = clock.NowMs();
        waitingFor = std::move(now);
    }
}

}  // namespace pw
