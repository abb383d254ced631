// Watches the store folders of a profile for .eml files that appear while the host runs. A thread of its
// own reads the file system's notices; the host's one thread takes the files, so that nothing of Outlook
// is ever touched from the watching thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Err.h"
#include "platform/files/UniqueFd.h"

namespace pw::host {

class MailWatch {
public:
    // Watches every folder below `stores` (a store's folders and their subfolders). Raises pw::Err when
    // the file system cannot be watched.
    explicit MailWatch(const std::filesystem::path& stores);
    // The same, reading the notices from `events` (an inotify descriptor): tests hand in one that fails.
    MailWatch(const std::filesystem::path& stores, files::UniqueFd events);
    ~MailWatch();
    MailWatch(const MailWatch&) = delete;
    MailWatch& operator=(const MailWatch&) = delete;

    // The .eml files written or moved into a watched folder since the last call, in the order they came.
    // Raises pw::Err once they are all taken if the notices could not be read any more: the watch has
    // stopped.
    std::vector<std::filesystem::path> Take();

private:
    // The pipe whose write end wakes the thread to stop.
    struct WakePipe {
        files::UniqueFd read;
        files::UniqueFd write;
    };
    static WakePipe MakeWakePipe();

    void Watch(const std::filesystem::path& folder);
    void Run();
    void Stop(Err why);

    files::UniqueFd events_;
    WakePipe wake_;
    std::map<int, std::filesystem::path> folders_;  // by watch descriptor; written before the thread starts
    std::mutex mutex_;
    std::vector<std::filesystem::path> arrived_;
    std::optional<Err> stopped_;  // why the thread stopped before it was asked to
    std::thread thread_;
};

}  // namespace pw::host
