#include "platform/office/libreoffice/OfficeSession.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/loader/XImplementationLoader.hpp>
#include <com/sun/star/registry/XRegistryKey.hpp>
#include <com/sun/star/ucb/UniversalContentBroker.hpp>
#include <com/sun/star/ucb/XContentProviderManager.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>
#include <signal.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/core/IgnoreErr.h"
#include "platform/core/StepTimes.h"
#include "platform/office/ReadyProfile.h"
#include "platform/office/libreoffice/StepProtocol.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh profile makes the first start end with this code, asking to be started again.
constexpr int kRestartRequested = 81;
constexpr int kStartAttempts = 3;
// The office answers about a second after its start; a short wait between tries loses little of it.
constexpr auto kConnectPoll = 10ms;
constexpr auto kQuitGrace = 10s;
// How long a failure that looks like a lost connection waits for the process to be seen ending.
constexpr auto kEndingGrace = 2s;

Err CannotStart(const std::string& why) { return word::WordErrFromErrno(word::WordStep::Start, 0, why); }

// The content providers that reach only this machine; every other scheme (http, ftp, WebDAV, CMIS)
// is taken away from the office so that no document makes it fetch anything.
bool IsLocalScheme(const std::string& scheme) {
    static constexpr std::string_view kLocal[] = {
        "file", "private", "vnd.sun.star.pkg", "vnd.sun.star.zip", "vnd.sun.star.expand", "vnd.sun.star.tdoc",
        "vnd.sun.star.hier", "vnd.sun.star.help", "vnd.sun.star.extension", "vnd.libreoffice.image"};
    return std::find(std::begin(kLocal), std::end(kLocal), scheme) != std::end(kLocal);
}

// The connection writes to a pipe the office may close at any time (killed, crashed, quit): that
// must be an error to handle, not the end of this process. A handler someone else set stays.
void IgnoreBrokenPipes() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
}

css::uno::Reference<css::uno::XComponentContext> BootstrapLocal(const fs::path& programDir) {
    // Without the office's own types the desktop cannot be created.
    rtl::Bootstrap::set(lo::Ou("URE_MORE_TYPES"), lo::Url(programDir / "types" / "offapi.rdb"));
    return cppu::defaultBootstrap_InitialComponentContext(lo::Url(programDir / "unorc"));
}
}  // namespace

OfficeSession::OfficeSession(const LibreOfficeOptions& options) : options_(options) {
    IgnoreBrokenPipes();
    watchdog_ = std::make_unique<Watchdog>([this] {
        const pid_t pid = watchedPid_.load();
        if (pid > 0) ::kill(pid, SIGKILL);
    });
    try {
        folder_ = std::make_unique<OfficeWorkFolder>(options_.tempFolder);
        const fs::path programDir = fs::path(options_.program).parent_path();
        SeedProfile(folder_->profile(), ReadOfficeRelease(programDir));
        Spawn();
        // While the office starts: this side's UNO runtime boots, and what dead runs left goes.
        local_ = BootstrapLocal(programDir);
        OfficeWorkFolder::RemoveLeftovers(options_.tempFolder);
        Start();
    } catch (const Err&) {
        Release();
        throw;
    } catch (const std::exception& e) {
        Release();
        throw CannotStart(e.what());
    } catch (const css::uno::Exception& e) {
        Release();
        throw CannotStart(lo::Utf8(e.Message));
    }
}

OfficeSession::~OfficeSession() {
    Quit();
    Release();
}

void OfficeSession::Release() noexcept {
    steps_.clear();
    desktop_.clear();
    remote_.clear();
    EndProcess();
    if (local_.is()) {
        IgnoreErr("dispose the local UNO context", [&] {
            css::uno::Reference<css::lang::XComponent>(local_, css::uno::UNO_QUERY_THROW)->dispose();
        });
        local_.clear();
    }
}

void OfficeSession::Start() {
    for (int attempt = 1; !Connect(); ++attempt) {
        if (attempt == kStartAttempts) throw CannotStart("the office kept asking to be restarted");
        Spawn();
    }
}

void OfficeSession::Spawn() {
    try {
        process_ = std::make_unique<ChildProcess>(options_.program, folder_->Arguments(), folder_->Environment(),
                                                  folder_->log());
    } catch (const std::system_error& e) {
        throw CannotStart(e.what());
    }
    watchedPid_ = process_->pid();
}

// True when connected to the process started here; false when it asked to be started again.
bool OfficeSession::Connect() {
    const auto deadline = std::chrono::steady_clock::now() + options_.startTimeLimit;
    const rtl::OUString url = lo::Ou("uno:pipe,name=" + folder_->pipeName() + ";urp;StarOffice.ComponentContext");
    auto resolver = css::bridge::UnoUrlResolver::create(local_);
    for (;;) {
        try {
            Watchdog::Guard guard(*watchdog_, options_.startTimeLimit);
            remote_.set(resolver->resolve(url), css::uno::UNO_QUERY_THROW);
            break;
        } catch (const css::connection::NoConnectException&) {
        } catch (const css::uno::RuntimeException&) {
            // A process that is ending can accept and then drop the connection.
        }
        if (!process_->Running()) {
            if (process_->ExitCode() == kRestartRequested) return false;
            throw CannotStart("the office ended with code " + std::to_string(process_->ExitCode().value_or(-1)));
        }
        if (std::chrono::steady_clock::now() >= deadline) throw CannotStart("the office did not answer in time");
        std::this_thread::sleep_for(kConnectPoll);
    }
    // The pipe is ours alone, but only our own living process may be the one answering.
    try {
        if (!process_->Running()) throw css::uno::RuntimeException(lo::Ou("the office ended right after answering"));
        Watchdog::Guard guard(*watchdog_, options_.startTimeLimit);
        desktop_ = css::frame::Desktop::create(remote_);
        LockDownRemoteAccess();
        // Nothing connects to this office again, and the connection does not need the socket files:
        // they go now, so that an office killed with its run leaves none in the system's temporary folder.
        folder_->RemoveLeftoverPipes();
        return true;
    } catch (const css::uno::Exception& e) {
        desktop_.clear();
        remote_.clear();
        if (!process_->WaitFor(kEndingGrace) || process_->ExitCode() != kRestartRequested)
            throw CannotStart(lo::Utf8(e.Message));
        return false;
    }
}

void OfficeSession::LockDownRemoteAccess() {
    css::uno::Reference<css::ucb::XContentProviderManager> manager(
        css::ucb::UniversalContentBroker::create(remote_), css::uno::UNO_QUERY_THROW);
    for (const css::ucb::ContentProviderInfo& provider : manager->queryContentProviders())
        if (!IsLocalScheme(lo::Utf8(provider.Scheme)))
            manager->deregisterContentProvider(provider.ContentProvider, provider.Scheme);
}

void OfficeSession::EnsureAlive() {
    if (deadReason_.empty() && process_ && !process_->Running())
        MarkDead("the office process ended with code " + std::to_string(process_->ExitCode().value_or(-1)));
    if (!deadReason_.empty()) throw word::Disconnected(deadReason_);
}

void OfficeSession::Fail(std::string_view what, const rtl::OUString& message, bool expired, bool connectionError) {
    const std::string call(what);
    if (expired) {
        MarkDead("the office did not answer " + call + " within " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(options_.callTimeLimit).count()) +
                 " s and was ended");
        throw word::Disconnected(deadReason_);
    }
    // A lost connection can show a moment before the process is seen gone; what the office reports
    // about a document is another kind of error.
    const bool ended = connectionError ? process_->WaitFor(kEndingGrace) : !process_->Running();
    if (!ended) throw word::CommandFailed(call + ": " + lo::Utf8(message));
    MarkDead("the office process ended during " + call);
    throw word::Disconnected(deadReason_);
}

void OfficeSession::MarkDead(std::string reason) {
    deadReason_ = std::move(reason);
    steps_.clear();
    desktop_.clear();
    remote_.clear();
    EndProcess();
}

const css::uno::Reference<css::task::XJob>& OfficeSession::Steps() {
    if (steps_.is()) return steps_;
    css::uno::Reference<css::loader::XImplementationLoader> loader(
        remote_->getServiceManager()->createInstanceWithContext(lo::Ou("com.sun.star.loader.SharedLibrary"), remote_),
        css::uno::UNO_QUERY_THROW);
    css::uno::Reference<css::lang::XSingleComponentFactory> factory(
        loader->activate(lo::Ou(steps::kImplementation), {}, lo::Url(options_.stepsLibrary),
                         css::uno::Reference<css::registry::XRegistryKey>()),
        css::uno::UNO_QUERY_THROW);
    steps_.set(factory->createInstanceWithContext(remote_), css::uno::UNO_QUERY_THROW);
    return steps_;
}

// The desktop's name: a plain value, so nothing comes back that must be released again.
void OfficeSession::Probe() {
    Call("Visible", [&] { desktop_->getName(); });
}

std::string OfficeSession::Version() {
    if (!version_.empty()) {
        EnsureAlive();
        return version_;
    }
    version_ = Call("Version", [&] {
        auto provider = css::configuration::theDefaultProvider::get(remote_);
        css::beans::NamedValue path(lo::Ou("nodepath"), css::uno::Any(lo::Ou("/org.openoffice.Setup/Product")));
        css::uno::Sequence<css::uno::Any> arguments(1);
        arguments.getArray()[0] <<= path;
        css::uno::Reference<css::container::XNameAccess> product(
            provider->createInstanceWithArguments(lo::Ou("com.sun.star.configuration.ConfigurationAccess"), arguments),
            css::uno::UNO_QUERY_THROW);
        rtl::OUString version;
        product->getByName(lo::Ou("ooSetupVersion")) >>= version;
        return lo::Utf8(version);
    });
    return version_;
}

fs::path OfficeSession::NewStage() {
    EnsureAlive();
    fs::path stage = folder_->stage() / std::to_string(++stages_);
    fs::create_directories(stage);
    return stage;
}

void OfficeSession::Quit() {
    StepTimes::Span timed(options_.stepTimes.get(), "office quit");
    bool terminated = false;
    if (desktop_.is() && process_ && process_->Running()) {
        try {
            Watchdog::Guard guard(*watchdog_, kQuitGrace);
            terminated = desktop_->terminate();
        } catch (const css::uno::Exception&) {
            // The office may go before it answers; the wait below decides.
        }
    }
    if (deadReason_.empty()) deadReason_ = "the application has quit";
    desktop_.clear();
    remote_.clear();
    // Once terminate has closed every document, what the office still does before it exits only
    // writes into its profile, which goes with its folder: it is ended then rather than waited for.
    if (!terminated && process_ && !process_->WaitFor(kQuitGrace)) process_->Kill();
    EndProcess();
}

void OfficeSession::EndProcess() noexcept {
    if (process_) {
        process_->Kill();
        // The folder empties while the system takes the killed office down; whatever the office
        // wrote meanwhile goes with the folder once it has ended.
        if (folder_) folder_->Empty();
        if (process_->WaitFor(kQuitGrace) && folder_) folder_->RemoveLeftoverPipes();
    }
    watchedPid_ = -1;
    folder_.reset();
}

}  // namespace pw::office
