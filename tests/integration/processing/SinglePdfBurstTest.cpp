// A burst of mail arriving in a monitored folder that feeds one growing PDF: through the real
// executable, office and merger, every item's page joins the PDF, in the order the items arrived.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/FolderMonitoring.h"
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
};

TEST_F(SinglePdfBurstTest, TwentyItemsArrivingAtOnceAllJoinThePdfInTheOrderTheyArrived) {
    for (int i = 1; i <= kItems; ++i) outlook->Deliver(kInboxPath, DeliveryNote(i));

    ASSERT_TRUE(test::Eventually([&] { return RunEnded(); }, kBurstLimit, 500ms));
    EXPECT_TRUE(reports.empty()) << FirstReport();
    const fs::path pdf = out / "Deliveries.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_EQ(test::PdfPageCount(pdf), kItems);
    const std::string text = test::PdfText(pdf);
    std::size_t from = 0;
    for (int i = 1; i <= kItems; ++i) {
        const std::string parcel = "Parcel " + Number(i) + " of the burst is on its way.";
        const auto at = text.find(parcel, from);
        ASSERT_NE(at, std::string::npos) << parcel << " missing, or out of order, in:\n" << text;
        from = at + parcel.size();
    }
    // Nothing of the hand-overs is left: no token beside the PDF, no place in its queue.
    EXPECT_FALSE(fs::exists(out / "Deliveries.pdf_LockToken"));
    const fs::path queue = SinglePdfQueue::InTemporaryFolder(so).Folder();
    EXPECT_TRUE(!fs::exists(queue) || fs::is_empty(queue));
}

}  // namespace
}  // namespace pw
