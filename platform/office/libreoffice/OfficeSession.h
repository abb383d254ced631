// One running office process and the UNO connection to it; every call into the office goes through Call.
#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/office/ChildProcess.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/office/OfficeWorkFolder.h"
#include "platform/office/Watchdog.h"
#include "platform/office/WordErrors.h"

namespace pw::office {

class OfficeSession {
public:
    // Starts the office on a fresh, ready profile and connects; raises error 429 when it cannot. Folders
    // that dead runs left in the temporary folder go first.
    explicit OfficeSession(const LibreOfficeOptions& options);
    // Ends the office if Quit did not, and removes its folder.
    ~OfficeSession();
    OfficeSession(const OfficeSession&) = delete;
    OfficeSession& operator=(const OfficeSession&) = delete;

    // Runs `body` against the office under the call time limit. Raises Disconnected when the office
    // has gone or had to be ended for not answering, and error 4198 for a failure the office reports.
    template <class F>
    auto Call(std::string_view what, F&& body) -> decltype(body());

    const css::uno::Reference<css::uno::XComponentContext>& context() const noexcept { return remote_; }
    const css::uno::Reference<css::frame::XDesktop2>& desktop() const noexcept { return desktop_; }
    const LibreOfficeOptions& options() const noexcept { return options_; }

    // The component that runs this layer's steps inside the office (StepProtocol.h), loaded into the
    // office from its library at the first need. Inside Call only.
    const css::uno::Reference<css::task::XJob>& Steps();

    // One cheap round trip: raises Disconnected when the office no longer answers.
    void Probe();
    // The office's version text, as "7.4"; asked once, as it stays the same while the office runs.
    std::string Version();
    // A new empty folder of this session for one output; removed with the session at the latest.
    std::filesystem::path NewStage();
    // Asks the office to end, kills it when it lingers, and removes its folder. Later calls raise.
    void Quit();

private:
    void Start();
    void Spawn();
    bool Connect();
    void LockDownRemoteAccess();
    void EnsureAlive();
    // `connectionError`: a runtime error, which is how a lost connection shows.
    [[noreturn]] void Fail(std::string_view what, const rtl::OUString& message, bool expired, bool connectionError);
    void MarkDead(std::string reason);
    void EndProcess() noexcept;
    // Everything the session holds, process and local UNO context included.
    void Release() noexcept;

    LibreOfficeOptions options_;
    std::unique_ptr<OfficeWorkFolder> folder_;
    std::unique_ptr<ChildProcess> process_;
    std::atomic<pid_t> watchedPid_{-1};
    std::unique_ptr<Watchdog> watchdog_;
    css::uno::Reference<css::uno::XComponentContext> local_;
    css::uno::Reference<css::uno::XComponentContext> remote_;
    css::uno::Reference<css::frame::XDesktop2> desktop_;
    css::uno::Reference<css::task::XJob> steps_;
    std::string version_;
    std::string deadReason_;  // empty while the office answers
    int stages_ = 0;
};

template <class F>
auto OfficeSession::Call(std::string_view what, F&& body) -> decltype(body()) {
    EnsureAlive();
    StepTimes::Span timed(options_.stepTimes.get(), "office ", what);
    bool expired = false;
    try {
        Watchdog::Guard guard(*watchdog_, options_.callTimeLimit);
        try {
            return body();
        } catch (const css::uno::Exception&) {
            expired = guard.Expired();
            throw;
        }
    } catch (const css::uno::RuntimeException& error) {
        Fail(what, error.Message, expired, true);
    } catch (const css::uno::Exception& error) {
        Fail(what, error.Message, expired, false);
    }
}

}  // namespace pw::office
