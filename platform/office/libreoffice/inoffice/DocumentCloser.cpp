#include "platform/office/libreoffice/inoffice/DocumentCloser.h"

#include <system_error>
#include <utility>

#include "platform/core/IgnoreErr.h"

namespace pw::office {

namespace {
void CloseNow(const css::uno::Reference<css::util::XCloseable>& document) noexcept {
    IgnoreErr("close a document", [&] { document->close(true); });
}
}  // namespace

DocumentCloser::~DocumentCloser() { Settle(); }

void DocumentCloser::Close(const css::uno::Reference<css::util::XCloseable>& document) {
    std::lock_guard lock(mutex_);
    if (closing_.joinable()) closing_.join();
    try {
        // A copy: when no thread starts, the document is still at hand.
        closing_ = std::thread([held = document]() mutable {
            CloseNow(held);
            // Let go here, where the office may take its time over the last reference.
            held.clear();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the document is closed before the office answers, as it always may be.
        CloseNow(document);
    }
}

void DocumentCloser::Settle() noexcept {
    std::lock_guard lock(mutex_);
    if (closing_.joinable()) closing_.join();
}

}  // namespace pw::office
