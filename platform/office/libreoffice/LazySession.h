// The office of one Application: started on first use, then the same one until it quits or dies.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Err.h"
#include "platform/office/LibreOfficeWord.h"

namespace pw::office {

class OfficeSession;

class LazySession {
public:
    explicit LazySession(LibreOfficeOptions options) : options_(std::move(options)) {}

    // Raises error 429 when the office cannot be started, now or at an earlier try, and the
    // disconnection error after Quit. A session that died stays the answer: it raises on each call.
    std::shared_ptr<OfficeSession> Get();
    void Quit();

private:
    LibreOfficeOptions options_;
    std::shared_ptr<OfficeSession> session_;
    std::optional<Err> startFailure_;
    bool quit_ = false;
};

}  // namespace pw::office
