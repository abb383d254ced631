#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace pw::host
