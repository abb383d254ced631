// Hand-overs to one growing PDF, kept in the order the add-in made them, so that each item's pages
// join the PDF in the order the items arrived however long each conversion takes.
//
// A ticket is a file of the queue folder named by its place in the queue. Its four lines hold the
// PDF's path, the key (the file the processing executable works from: the item HTML of a first
// conversion, the job file of an append), the process that claimed the ticket (empty until then),
// and the process the hand-over is with until it is claimed: the add-in that queued it, then the
// executable the add-in started on it. A process is named by its id and start time. A ticket stands
// for a hand-over under way while its claiming process lives or, before it is claimed, while the
// process it is with lives and its key file exists. A ticket that stands for nothing any more (its
// process ended without removing it, was killed before it claimed it, never started) is passed over
// and removed by whoever looks at the queue next.
#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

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

    // The hand-overs ahead of the ticket, for the same PDF, that are under way: each one's key and
    // the process it is with, in queue order, in words for a report.
    std::vector<std::string> Ahead(const std::filesystem::path& ticket) const;
    // The PDF the ticket is for; nothing when the ticket cannot be read.
    static std::optional<std::string> PdfOf(const std::filesystem::path& ticket);
    // Gives the queued hand-over to the process the queuing process started on it, while that ticket
    // is still unclaimed and with the queuing process: a run killed before it claims its ticket no
    // longer holds the PDF. Raises when the ticket cannot be rewritten.
    static void HandOver(const std::filesystem::path& ticket, int process);

private:
    std::filesystem::path folder_;
};

}  // namespace pw
