// A burst of mail arriving in a monitored folder that feeds one growing PDF: through the real
// executable, office and merger, every item's page joins the PDF, in the order the items arrived,
// also when runs of the burst are killed before they claim their places.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "export/FolderMonitoring.h"
#include "platform/launcher/Launcher.h"
#include "shared/Settings.h"
#include "shared/SinglePdfQueue.h"
#include "tests/integration/support/AddInBed.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInboxPath = "\\\\Mailbox - Anna Berg\\Inbox";
constexpr int kItems = 20;
// Twenty conversions side by side on a loaded machine.
constexpr auto kBurstLimit = 600s;

std::string Number(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// As a mail program sends it: a plain and an HTML alternative, line ends CRLF.
std::string DeliveryNote(int i) {
    const std::string n = Number(i);
    return "From: Orders <orders@supplier.example>\r\n"
           "To: Anna Berg <anna.berg@example.org>\r\n"
           "Subject: Delivery note " + n + "\r\n"
           "Date: Mon, 6 Nov 2023 09:" + n + ":00 +0100\r\n"
           "Message-ID: <note-" + n + "@supplier.example>\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/alternative; boundary=\"alt\"\r\n"
           "\r\n"
           "--alt\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n"
           "\r\n"
           "Parcel " + n + " of the burst is on its way.\r\n"
           "--alt\r\n"
           "Content-Type: text/html; charset=utf-8\r\n"
           "\r\n"
           "<html><body><p>Parcel " + n + " of the burst is on its way.</p></body></html>\r\n"
           "--alt--\r\n";
}

// Starts programs as the launcher behind it does, but kills the executables started for the items of
// the given numbers at once, before they can claim their places in the PDF's queue.
class KillingLauncher final : public launcher::Launcher {
    std::shared_ptr<launcher::Launcher> inner_;
    std::set<int> doomed_;
    int executables_ = 0;

public:
    KillingLauncher(std::shared_ptr<launcher::Launcher> inner, std::set<int> doomed)
        : inner_(std::move(inner)), doomed_(std::move(doomed)) {}

    int Spawn(const std::string& program, const std::vector<std::string>& args) override {
        const int pid = inner_->Spawn(program, args);
        if (fs::path(program).filename() == "QLXParchwise" && doomed_.contains(++executables_)) ::kill(pid, SIGKILL);
        return pid;
    }
    // Tells of a program's end as the launcher behind tells it.
    auto Wait(int pid, std::chrono::milliseconds limit) -> decltype(inner_->Wait(pid, limit)) override {
        return inner_->Wait(pid, limit);
    }
    std::optional<launcher::ProgramActivity> Activity(int pid) override { return inner_->Activity(pid); }
    void Stop(int pid) override { inner_->Stop(pid); }
    void ShellExecute(const std::string& file) override { inner_->ShellExecute(file); }
};

class SinglePdfBurstTest : public testing::Test, protected test::AddInBed {
protected:
    SinglePdfBurstTest() {
        StartOutlook();
        auto record = std::make_shared<cMonitoredFolder>();
        record->strFolderPath = kInboxPath;
        record->strDestinationFolder = out.string();
        record->intDocumentFormat = 0;
        record->blnSinglePDF = 1;
        record->strSinglePDFName = "Deliveries.pdf";
        so.objSettings->objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
        so.objSettings->objMonitoredFolders->dicList.Add(kInboxPath, record);
        subMonitorFolders(so);
    }

    // The parcels of these items are in the PDF, in this order, and no other.
    void ExpectParcels(const std::vector<int>& items) const {
        const fs::path pdf = out / "Deliveries.pdf";
        ASSERT_TRUE(fs::exists(pdf));
        ASSERT_EQ(test::PdfPageCount(pdf), static_cast<int>(items.size()));
        const std::string text = test::PdfText(pdf);
        std::size_t from = 0;
        for (const int i : items) {
            const std::string parcel = "Parcel " + Number(i) + " of the burst is on its way.";
            const auto at = text.find(parcel, from);
            ASSERT_NE(at, std::string::npos) << parcel << " missing, or out of order, in:\n" << text;
            from = at + parcel.size();
        }
    }

    // Nothing of the hand-overs is left: no token beside the PDF, no place in its queue.
    void ExpectNoHandOverLeft() {
        EXPECT_FALSE(fs::exists(out / "Deliveries.pdf_LockToken"));
        const fs::path queue = SinglePdfQueue::InTemporaryFolder(so).Folder();
        EXPECT_TRUE(!fs::exists(queue) || fs::is_empty(queue));
    }
};

TEST_F(SinglePdfBurstTest, TwentyItemsArrivingAtOnceAllJoinThePdfInTheOrderTheyArrived) {
    for (int i = 1; i <= kItems; ++i) outlook->Deliver(kInboxPath, DeliveryNote(i));

    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, kBurstLimit, 500ms));
    EXPECT_TRUE(reports.empty()) << FirstReport();
    std::vector<int> all;
    for (int i = 1; i <= kItems; ++i) all.push_back(i);
    ExpectParcels(all);
    ExpectNoHandOverLeft();
}

// The first item's run and a later one's are killed the moment they start: the first left its token
// and its place, the later one its place, each with the file it was to work on. Neither holds up the
// items behind it, which join the PDF in the order they arrived.
TEST_F(SinglePdfBurstTest, RunsKilledBeforeTheyClaimTheirPlacesHoldUpNoItemBehindThem) {
    StartProgramsThrough(std::make_shared<KillingLauncher>(launcher, std::set<int>{1, 4}));
    for (int i = 1; i <= 6; ++i) outlook->Deliver(kInboxPath, DeliveryNote(i));

    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, kBurstLimit, 500ms));
    EXPECT_TRUE(reports.empty()) << FirstReport();
    ExpectParcels({2, 3, 5, 6});
    ExpectNoHandOverLeft();
}

}  // namespace
}  // namespace pw
