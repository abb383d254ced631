// Closes documents on a thread of its own: the office closes one while the run publishes what was
// written from it and readies the next, instead of before it answers.
#pragma once

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/util/XCloseable.hpp>

#include <mutex>
#include <thread>

namespace pw::office {

class DocumentCloser {
public:
    DocumentCloser() = default;
    // Waits for the document still closing.
    ~DocumentCloser();
    DocumentCloser(const DocumentCloser&) = delete;
    DocumentCloser& operator=(const DocumentCloser&) = delete;

    // Starts closing `document` once the one before it is closed. A failure to close is left out,
    // as the callers of Close leave it.
    void Close(const css::uno::Reference<css::util::XCloseable>& document);
    // Returns once no document is closing any more.
    void Settle() noexcept;

private:
    std::mutex mutex_;
    std::thread closing_;
};

}  // namespace pw::office
