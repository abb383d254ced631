#include "shared/SinglePdfQueue.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ProcessIdentity.h"

namespace pw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTicketEnding = ".ticket";
constexpr int kMaxPlaceDraws = 1000;

struct Ticket {
    fs::path file;
    unsigned long long place = 0;
    std::string pdf;
    std::string key;
    std::string claimedBy;  // "<process id> <start time>", empty until claimed
    std::string heldBy;     // the same for the process the hand-over is with until it is claimed
};

Err QueueErr(const std::string& what, int error) {
    return Err(errnum::PathFileAccess, what + ": " + std::strerror(error), "Parchwise");
}

std::optional<unsigned long long> PlaceOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (!name.ends_with(kTicketEnding)) return std::nullopt;
    const std::string_view digits(name.data(), name.size() - kTicketEnding.size());
    unsigned long long place = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return place;
}

std::optional<Ticket> Read(const fs::path& file) {
    const auto place = PlaceOf(file);
    if (!place) return std::nullopt;
    std::ifstream in(file);
    Ticket ticket{file, *place, {}, {}, {}, {}};
    if (!std::getline(in, ticket.pdf) || !std::getline(in, ticket.key)) return std::nullopt;
    std::getline(in, ticket.claimedBy);
    std::getline(in, ticket.heldBy);
    return ticket;
}

// Every ticket of the queue in queue order; an unreadable one (being written) is left out.
std::vector<Ticket> Tickets(const fs::path& folder) {
    std::vector<Ticket> tickets;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (auto ticket = Read(it->path())) tickets.push_back(std::move(*ticket));
    }
    std::sort(tickets.begin(), tickets.end(), [](const Ticket& a, const Ticket& b) { return a.place < b.place; });
    return tickets;
}

// How a ticket names the process that claimed it.
std::string Claimant(pid_t pid) { return std::to_string(pid) + " " + ProcessStartTime(pid).value_or(""); }

std::string ThisProcess() { return Claimant(::getpid()); }

bool Lives(const std::string& claimedBy) {
    std::istringstream fields(claimedBy);
    pid_t pid = 0;
    std::string started;
    if (!(fields >> pid >> started) || pid <= 0) return false;
    return ProcessLives(pid, started);
}

bool UnderWay(const Ticket& ticket) {
    std::error_code error;
    if (!ticket.claimedBy.empty()) return Lives(ticket.claimedBy);
    return Lives(ticket.heldBy) && fs::exists(ticket.key, error);
}

// The process a hand-over under way is with, for a report.
std::string ProcessOf(const Ticket& ticket) {
    const std::string& named = ticket.claimedBy.empty() ? ticket.heldBy : ticket.claimedBy;
    return named.substr(0, named.find(' '));
}

// A lock on the queue folder, held while a ticket is rewritten so that a claim and a hand-over never
// undo each other; the system lets it go if the process dies.
class RewriteLock {
public:
    explicit RewriteLock(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
        if (fd_ < 0) throw QueueErr("cannot lock " + folder.string(), errno);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd_);
            throw QueueErr("cannot lock " + folder.string(), error);
        }
    }
    ~RewriteLock() { ::close(fd_); }
    RewriteLock(const RewriteLock&) = delete;
    RewriteLock& operator=(const RewriteLock&) = delete;

private:
    int fd_;
};

// Writes the ticket's text into a hidden file of the folder, whole, and gives its path.
fs::path WriteHidden(const fs::path& folder, const std::string& text) {
    std::string pattern = (folder / ".ticket.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw QueueErr("cannot write a ticket into " + folder.string(), errno);
    const fs::path path(name.data());
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        throw QueueErr("cannot write " + path.string(), written ? errno : error);
    }
    return path;
}

std::string TicketText(const Ticket& ticket) {
    return ticket.pdf + "\n" + ticket.key + "\n" + ticket.claimedBy + "\n" + ticket.heldBy + "\n";
}

// Puts the text in place of the ticket, whole; false when it could not.
bool Rewrite(const Ticket& ticket) {
    const fs::path hidden = WriteHidden(ticket.file.parent_path(), TicketText(ticket));
    std::error_code error;
    fs::rename(hidden, ticket.file, error);
    if (!error) return true;
    fs::remove(hidden, error);
    return false;
}

std::string PlaceName(unsigned long long place) {
    std::string digits = std::to_string(place);
    // Fixed width, so that a listing sorted by name is in queue order too.
    return std::string(digits.size() < 12 ? 12 - digits.size() : 0, '0') + digits + std::string(kTicketEnding);
}

}  // namespace

SinglePdfQueue SinglePdfQueue::InTemporaryFolder(SharedObjects& so) {
    return InFolder(StripTrailingSlash(TemporaryPath(so)));
}

SinglePdfQueue SinglePdfQueue::InFolder(const fs::path& temporaryFolder) {
    return SinglePdfQueue(temporaryFolder / "SinglePdfQueue");
}

fs::path SinglePdfQueue::Enqueue(std::string_view pdf, std::string_view key) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw QueueErr("cannot make " + folder_.string(), error.value());
    const fs::path hidden =
        WriteHidden(folder_, TicketText(Ticket{{}, 0, std::string(pdf), std::string(key), {}, ThisProcess()}));
    unsigned long long place = 1;
    for (const auto& ticket : Tickets(folder_)) place = std::max(place, ticket.place + 1);
    for (int draw = 0; draw < kMaxPlaceDraws; ++draw, ++place) {
        const fs::path file = folder_ / PlaceName(place);
        // link() never replaces: a place another process took meanwhile is passed over.
        if (::link(hidden.c_str(), file.c_str()) == 0) {
            ::unlink(hidden.c_str());
            return file;
        }
        if (errno != EEXIST) break;
    }
    const int failure = errno;
    ::unlink(hidden.c_str());
    throw QueueErr("cannot add a ticket to " + folder_.string(), failure);
}

bool SinglePdfQueue::UnderWay(std::string_view pdf) const {
    for (const auto& ticket : Tickets(folder_)) {
        if (!TextEqual(ticket.pdf, pdf)) continue;
        if (pw::UnderWay(ticket)) return true;
        Remove(ticket.file);
    }
    return false;
}

std::optional<fs::path> SinglePdfQueue::Claim(std::string_view key) const {
    std::error_code error;
    if (!fs::is_directory(folder_, error)) return std::nullopt;
    const RewriteLock lock(folder_);
    for (auto ticket : Tickets(folder_)) {
        if (ticket.key != key) continue;
        ticket.claimedBy = ThisProcess();
        if (!Rewrite(ticket)) return std::nullopt;
        return ticket.file;
    }
    return std::nullopt;
}

bool SinglePdfQueue::ClaimedBy(std::string_view pdf, pid_t process) const {
    if (!ProcessStartTime(process)) return false;
    const std::string claimant = Claimant(process);
    for (const auto& ticket : Tickets(folder_))
        if (ticket.claimedBy == claimant && TextEqual(ticket.pdf, pdf)) return true;
    return false;
}

int SinglePdfQueue::CountAhead(const fs::path& own) const {
    return static_cast<int>(Ahead(own).size());
}

std::vector<std::string> SinglePdfQueue::Ahead(const fs::path& own) const {
    const auto mine = Read(own);
    if (!mine) return {};
    std::vector<std::string> ahead;
    for (const auto& ticket : Tickets(folder_)) {
        if (ticket.place >= mine->place) break;
        if (!TextEqual(ticket.pdf, mine->pdf)) continue;
        if (pw::UnderWay(ticket)) ahead.push_back(ticket.key + " (process " + ProcessOf(ticket) + ")");
        else Remove(ticket.file);
    }
    return ahead;
}

void SinglePdfQueue::Remove(const fs::path& ticket) noexcept {
    std::error_code ignored;
    fs::remove(ticket, ignored);
}

std::optional<std::string> SinglePdfQueue::PdfOf(const fs::path& file) {
    const auto ticket = Read(file);
    if (!ticket) return std::nullopt;
    return ticket->pdf;
}

void SinglePdfQueue::HandOver(const fs::path& file, int process) {
    const RewriteLock lock(file.parent_path());
    auto ticket = Read(file);
    // Claimed already, or gone with its run: the executable holds or held it itself.
    if (!ticket || !ticket->claimedBy.empty() || ticket->heldBy != ThisProcess()) return;
    ticket->heldBy = Claimant(process);
    if (!Rewrite(*ticket)) throw Err(errnum::PathFileAccess, "cannot hand over " + file.string(), "Parchwise");
}

}  // namespace pw
