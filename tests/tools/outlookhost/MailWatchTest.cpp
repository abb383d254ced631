#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "tests/support/ScopedTempDir.h"
#include "tools/outlookhost/MailWatch.h"

namespace pw::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the watch has taken once the file system has told it, within a generous limit.
std::vector<fs::path> TakeWithin(MailWatch& watch, std::size_t expected) {
    std::vector<fs::path> taken;
    for (auto end = std::chrono::steady_clock::now() + 10s; taken.size() < expected && std::chrono::steady_clock::now() < end;) {
        for (auto& file : watch.Take()) taken.push_back(std::move(file));
        std::this_thread::sleep_for(10ms);
    }
    return taken;
}

// The error Take raises once the watch has stopped, waited for within a generous limit.
std::optional<Err> StopWithin(MailWatch& watch) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        try {
            watch.Take();
        } catch (const Err& err) {
            return err;
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

std::ptrdiff_t OpenDescriptors() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

// Lets the process open descriptors only below `limit` while it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0) << std::strerror(errno);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit saved_{};
};

TEST(MailWatchTest, MailWrittenOrMovedIntoAFolderIsTakenInOrder) {
    test::ScopedTempDir stores;
    const fs::path inbox = stores.path() / "Mailbox" / "Inbox";
    fs::create_directories(inbox / "Orders");
    MailWatch watch(stores.path());
    std::ofstream(inbox / "first.eml") << "Subject: First\r\n\r\nBody\r\n";
    std::ofstream(stores.path() / "elsewhere.eml") << "Subject: Elsewhere\r\n\r\n";
    std::ofstream(inbox / "notes.txt") << "not mail";
    std::ofstream(stores.path() / "second.part") << "Subject: Second\r\n\r\n";
    fs::rename(stores.path() / "second.part", inbox / "Orders" / "second.eml");
    EXPECT_EQ(TakeWithin(watch, 2), (std::vector<fs::path>{inbox / "first.eml", inbox / "Orders" / "second.eml"}));
    EXPECT_TRUE(watch.Take().empty());
}

TEST(MailWatchTest, AStartThatFailsLeavesNoDescriptorOpen) {
    test::ScopedTempDir stores;
    fs::create_directories(stores.path() / "Mailbox" / "Inbox");
    const auto before = OpenDescriptors();
    // Room for the watch's first descriptor only: its wake pipe cannot be made.
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    {
        DescriptorLimit limit(static_cast<rlim_t>(lowest) + 1);
        EXPECT_THROW(MailWatch watch(stores.path()), Err);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(MailWatchTest, NoticesThatCannotBeReadStopTheWatchWhichTakeReports) {
    test::ScopedTempDir stores;
    fs::create_directories(stores.path() / "Mailbox" / "Inbox");
    const auto before = OpenDescriptors();
    {
        // A folder polls as readable and fails every read.
        files::UniqueFd unreadable(::open(stores.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(unreadable);
        MailWatch watch(stores.path(), std::move(unreadable));
        const auto stopped = StopWithin(watch);
        ASSERT_TRUE(stopped.has_value());
        EXPECT_EQ(stopped->number(), errnum::DeviceIO);
        EXPECT_EQ(stopped->description(), std::strerror(EISDIR));
        EXPECT_EQ(stopped->source(), "inotify");
        // It stays stopped.
        EXPECT_THROW(watch.Take(), Err);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace pw::host
