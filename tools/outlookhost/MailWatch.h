// Watches the store folders of a profile for .eml files that appear while the host runs. A thread of its
// own reads the file system's notices; the host's one thread takes the files, so that nothing of Outlook
// is ever touched from the watching thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pw::host {

class MailWatch {
public:
    // Watches every folder below `stores` (a store's folders and their subfolders). Raises pw::Err when
    // the file system cannot be watched.
    explicit MailWatch(const std::filesystem::path& stores);
    ~MailWatch();
    MailWatch(const MailWatch&) = delete;
    MailWatch& operator=(const MailWatch&) = delete;

    // The .eml files written or moved into a watched folder since the last call, in the order they came.
    std::vector<std::filesystem::path> Take();

private:
    void Watch(const std::filesystem::path& folder);
    void Run();

    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::map<int, std::filesystem::path> folders_;  // by watch descriptor; written before the thread starts
    std::mutex mutex_;
    std::vector<std::filesystem::path> arrived_;
    std::thread thread_;
};

}  // namespace pw::host
