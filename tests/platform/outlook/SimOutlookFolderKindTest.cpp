#include <filesystem>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

struct FolderKind {
    const char* name;
    const char* path;
    int itemType;
};

void PrintTo(const FolderKind& c, std::ostream* os) { *os << "path=" << test::Quoted(c.path) << " itemType=" << c.itemType; }

// A folder holds the kind of item its default folder holds, down to its subfolders.
class SimOutlookFolderKindTest : public SimOutlookBed, public testing::WithParamInterface<FolderKind> {
protected:
    SimOutlookFolderKindTest() {
        for (const char* folder : {"Contacts", "Tasks/Home", "Notes", "Journal", "Calendar/Holidays", "Inbox/Projects"})
            std::filesystem::create_directories(StoreDir("Mailbox - Anna Berg") / folder);
        Start();
    }
};

TEST_P(SimOutlookFolderKindTest, TheFolderTellsTheKindOfItemItHolds) {
    auto folder = ns->Folders()->Item(GetParam().path[0] == 'P' ? "Public Folders" : "Mailbox - Anna Berg");
    std::string path = GetParam().path;
    for (std::size_t start = path.find('/') + 1; start != 0;) {
        const auto end = path.find('/', start);
        folder = folder->Folders()->Item(path.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? 0 : end + 1;
    }
    EXPECT_EQ(folder->DefaultItemType(), GetParam().itemType) << folder->FolderPath();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SimOutlookFolderKindTest,
    testing::Values(FolderKind{"Inbox", "Mailbox/Inbox", olMailItem},
                    FolderKind{"MailSubfolder", "Mailbox/Inbox/Projects", olMailItem},
                    FolderKind{"Calendar", "Mailbox/Calendar", olAppointmentItem},
                    FolderKind{"CalendarSubfolder", "Mailbox/Calendar/Holidays", olAppointmentItem},
                    FolderKind{"Contacts", "Mailbox/Contacts", olContactItem},
                    FolderKind{"TaskSubfolder", "Mailbox/Tasks/Home", olTaskItem},
                    FolderKind{"Journal", "Mailbox/Journal", olJournalItem},
                    FolderKind{"Notes", "Mailbox/Notes", olNoteItem},
                    FolderKind{"PublicFolder", "Public/Announcements", olPostItem}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::outlook
