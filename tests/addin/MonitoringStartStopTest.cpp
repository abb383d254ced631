/*
 * Runs the add-in's start and stop against a simulated Outlook and checks that a folder saved as
 * monitored in the test's registry is watched from the start until the stop. Each test saves the
 * list with SaveMonitored, gives the shared objects the simulated application, starts, delivers
 * items into the inbox, and then counts how often the executable was spawned and how many ItemAdd
 * listeners the inbox holds. A stop must leave no listener, and a start after a stop must add
 * exactly one listener again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/QLXFileExporter.h"
#include "addin/StartStop.h"
#include "export/MonitoringFolders.h"
#include "shared/Settings.h"
#include "tests/addin/OutlookAddInBed.h"
#include "tests/support/ItemStore.h"

namespace pw {
namespace {

constexpr const char* kInboxPath = "\\\\Mailbox\\Inbox";

// The add-in's start hooks the monitored folders saved in the registry, its stop lets them go.
class MonitoringStartStopTest : public test::OutlookAddInBed {
protected:
    MonitoringStartStopTest() {
        // Creates the file at the path whose spawns ExecutableStarts counts, before Outlook runs.
        Touch(own.file("QLXParchwise"));
        RunOutlook();
    }

    // The list as the automation form saves it.
    void SaveMonitored(const std::string& folderPath) {
        cSettings settings(so);
        settings.objMonitoredFolders = std::make_shared<cMonitoredFolders>(so);
        auto record = std::make_shared<cMonitoredFolder>();
        record->strFolderPath = folderPath;
        record->strDestinationFolder = temp.path().string();
        record->intNamingScheme = 4;
        // The record is keyed by its own folder path.
        settings.objMonitoredFolders->dicList.Add(folderPath, record);
        settings.WriteSettings();
    }

    void Arrive(const std::string& subject) { sim->Deliver(kInboxPath, test::ItemText("IPM.Note", subject)); }

    int ExecutableStarts() const {
        int starts = 0;
        // A bool adds as 0 or 1, so each launcher call that spawned exactly this file counts once,
        // and calls of other kinds or for other programs add nothing.
        for (const auto& call : launcher->calls_) starts += call.kind == "Spawn" && call.program == own.file("QLXParchwise");
        return starts;
    }

    std::size_t InboxListeners() const { return Inbox()->Items()->ItemAdd().subscribers(); }
};

TEST_F(MonitoringStartStopTest, AMonitoredFolderIsWatchedFromTheStartUntilTheStop) {
    SaveMonitored(kInboxPath);
    so.objOutlookApp = App();  // as the connect class keeps it before the start
    StartingPoint(so, false);
    ASSERT_TRUE(so.colMonitoringFolders);
    EXPECT_EQ(so.colMonitoringFolders->Count(), 1);
    Arrive("Before the stop");
    EXPECT_EQ(ExecutableStarts(), 1);

    // The stop drops the collection and unsubscribes from the inbox, so the later arrival leaves
    // the count at 1.
    subKillObjects(so);
    EXPECT_FALSE(so.colMonitoringFolders);
    EXPECT_EQ(InboxListeners(), 0u);
    Arrive("After the stop");
    EXPECT_EQ(ExecutableStarts(), 1);
    EXPECT_FALSE(reported());
}

// The last main window closed and a new one opened: the add-in starts again and hooks its folders
// once more, once each.
TEST_F(MonitoringStartStopTest, AStartAgainAfterAStopHooksEachFolderOnce) {
    SaveMonitored(kInboxPath);
    QLXFileExporter exporter(so);
    addinhost::CustomArray custom;
    ASSERT_EQ(exporter.OnConnection(App(), addinhost::ext_cm_Startup, nullptr, custom), com::S_OK);
    exporter.OnStartupComplete(custom);
    App()->ActiveExplorer()->Close();
    subShutDownOutlook(so);
    ASSERT_EQ(InboxListeners(), 0u);

    sim->OpenExplorer(Inbox());
    ASSERT_TRUE(IsAddInRunning(so));
    // Exactly one listener: a second hook on the same folder would make this 2 and spawn twice for
    // the arrival below.
    EXPECT_EQ(InboxListeners(), 1u);
    Arrive("After the restart");
    EXPECT_EQ(ExecutableStarts(), 1);
    EXPECT_FALSE(reported());
}

TEST_F(MonitoringStartStopTest, WithoutMonitoredFoldersNothingIsHooked) {
    so.objOutlookApp = App();
    StartingPoint(so, false);
    // Both an absent collection and an empty one are accepted.
    EXPECT_TRUE(!so.colMonitoringFolders || so.colMonitoringFolders->Count() == 0);
    EXPECT_EQ(InboxListeners(), 0u);
    Arrive("Unwatched");
    EXPECT_EQ(ExecutableStarts(), 0);
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
