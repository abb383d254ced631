// Hand-overs to one growing PDF, kept in the order the add-in made them, so that each item's pages
// join the PDF in the order the items arrived however long each conversion takes.
//
// A ticket is a file of the queue folder named by its place in the queue. Its three lines hold the
// PDF's path, the key (the file the processing executable works from: the item HTML of a first
// conversion, the job file of an append), and the process that claimed the ticket (its id and start
// time; empty until then). A ticket stands for a hand-over under way while its claiming process
// lives or, before it is claimed, while its key file exists. A ticket that stands for nothing any
// more (the process ended without removing it, the hand-over never started) is passed over and removed.
#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>
#include <string>
#include <string_view>

#include "shared/SharedObjects.h"

namespace pw {

class SinglePdfQueue {
public:
    explicit SinglePdfQueue(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The queue in the deliverable's temporary folder, which both deliverables share.
    static SinglePdfQueue InTemporaryFolder(SharedObjects& so);
    // The queue in the private temporary folder given, for a program without the shared objects.
    static SinglePdfQueue InFolder(const std::filesystem::path& temporaryFolder);

    const std::filesystem::path& Folder() const { return folder_; }

    // A ticket behind every other one; gives its path. Raises when it cannot be written.
    std::filesystem::path Enqueue(std::string_view pdf, std::string_view key) const;
    // Whether a hand-over to the PDF (compared without regard to letter case) is under way.
    bool UnderWay(std::string_view pdf) const;
    // The ticket of the key, claimed for this process; nothing when the queue holds none.
    std::optional<std::filesystem::path> Claim(std::string_view key) const;
    // Whether the live process `process` holds a claimed ticket of the PDF (compared without regard
    // to letter case): the merger asks so of the run that started it.
    bool ClaimedBy(std::string_view pdf, pid_t process) const;
    // How many tickets ahead of this one, for the same PDF, stand for hand-overs under way.
    int CountAhead(const std::filesystem::path& ticket) const;
    bool AnyAhead(const std::filesystem::path& ticket) const { return CountAhead(ticket) > 0; }
    // Removes the ticket; one already gone is no error.
    static void Remove(const std::filesystem::path& ticket) noexcept;

private:
    std::filesystem::path folder_;
};

}  // namespace pw
