#include <chrono>

#include "platform/outlook/sim/ItemKind.h"
#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/SimOutlookBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/ItemStore.h"

namespace pw::outlook {
namespace {

using namespace std::chrono;
using sim::ItemKind;

struct KindCase {
    const char* name;
    std::string messageClass;
    ItemKind kind;
    bool received;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << test::Quoted(c.messageClass); }

class ItemKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ItemKindTest, TheMessageClassTellsTheKind) {
    EXPECT_EQ(sim::KindOf(GetParam().messageClass), GetParam().kind);
    EXPECT_EQ(sim::HasReceivedTime(GetParam().kind), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ItemKindTest,
    testing::Values(KindCase{"Note", "IPM.Note", ItemKind::Mail, true}, KindCase{"SmimeNoteLowerCase", "ipm.note.smime", ItemKind::Mail, true},
                    KindCase{"NoteWithoutFormOfItsOwn", "IPM.Notes", ItemKind::Mail, true},  // no form of its own: opens as mail
                    KindCase{"Post", "IPM.Post", ItemKind::Post, true},
                    KindCase{"MeetingRequest", "IPM.Schedule.Meeting.Request", ItemKind::Meeting, true},
                    KindCase{"Appointment", "IPM.Appointment", ItemKind::Appointment, false},
                    KindCase{"AppointmentByClassId", "IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", ItemKind::Appointment, false},
                    KindCase{"Task", "IPM.Task", ItemKind::Task, false},
                    KindCase{"TaskRequest", "IPM.TaskRequest.Accept", ItemKind::TaskRequest, false},
                    KindCase{"Journal", "IPM.Activity", ItemKind::Journal, false},
                    KindCase{"Contact", "IPM.Contact", ItemKind::Contact, false},
                    KindCase{"DistributionList", "IPM.DistList", ItemKind::DistList, false},
                    KindCase{"StickyNote", "IPM.StickyNote", ItemKind::Note, false},
                    KindCase{"NonDeliveryReport", "REPORT.IPM.Note.NDR", ItemKind::Report, false}),
                         ::pw::test::CaseName());

class SimOutlookItemsTest : public SimOutlookBed {
protected:
    static constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";
    static constexpr const char* kCalendar = "Mailbox - Anna Berg/Calendar";

    std::shared_ptr<Item> Find(const std::string& folder, const std::string& subject) {
        return test::FindItem(*app, folder, subject);
    }
};

TEST_F(SimOutlookItemsTest, ItemsOfEveryKindKnowTheirClassSubjectAndFolder) {
    const std::vector<std::string> classes = {"IPM.Post", "IPM.Schedule.Meeting.Request", "IPM.Task", "IPM.Activity",
                                              "IPM.Contact", "IPM.StickyNote"};
    for (std::size_t i = 0; i < classes.size(); ++i)
        test::PutItem(profile.path(), kInbox, "kind" + std::to_string(i) + ".eml", test::ItemText(classes[i], classes[i]));
    Start();
    for (const auto& messageClass : classes) {
        auto item = Find(kInbox, messageClass);
        EXPECT_EQ(item->MessageClass(), messageClass);
        EXPECT_FALSE(std::dynamic_pointer_cast<MailItem>(item)) << messageClass;
        ASSERT_TRUE(item->Parent()) << messageClass;
        EXPECT_EQ(item->Parent()->FolderPath(), "\\\\Mailbox - Anna Berg\\Inbox");
        EXPECT_EQ(item->Attachments()->Count(), 0);
    }
    auto mail = Find(kInbox, "Lunch on Friday?  Table for four at noon");
    EXPECT_TRUE(std::dynamic_pointer_cast<MailItem>(mail));
    EXPECT_EQ(mail->Parent()->Name(), "Inbox");
}

TEST_F(SimOutlookItemsTest, ReceivedTimeComesFromTheNewestReceivedHeaderElseTheDate) {
    test::PutItem(profile.path(), kInbox, "post.eml", test::ItemText("IPM.Post", "Posted"));
    Start();
    // Received "Thu, 2 Nov 2023 09:14:07 +0100", five seconds after its Date.
    EXPECT_EQ(Find(kInbox, "Quartalszahlen für Q3 – Entwurf")->ReceivedTime(),
              sys_days{2023y / November / 2} + 8h + 14min + 7s);
    EXPECT_EQ(Find(kInbox, "Posted")->ReceivedTime(), sys_days{2023y / November / 2} + 8h + 14min + 2s);
}

TEST_F(SimOutlookItemsTest, KindsWithoutAReceivedTimeRaiseAsOutlookDoes) {
    test::PutItem(profile.path(), kCalendar, "task.eml", test::ItemText("IPM.Task", "Task"));
    Start();
    for (const char* subject : {"Team meeting", "Task"}) {
        const Err err = RaisedBy([&] { Find(kCalendar, subject)->ReceivedTime(); });
        EXPECT_EQ(err.number(), errnum::ObjectDoesNotSupport) << subject;
    }
}

TEST_F(SimOutlookItemsTest, ANewMailHasNoFolderUntilSavedAndNoReceivedTime) {
    Start();
    auto mail = std::dynamic_pointer_cast<MailItem>(app->CreateItem(olMailItem));
    EXPECT_EQ(mail->Parent(), nullptr);
    EXPECT_EQ(mail->ReceivedTime(), kNoDate);
    mail->Save();
    ASSERT_TRUE(mail->Parent());
    EXPECT_EQ(mail->Parent()->Name(), "Drafts");
}

TEST_F(SimOutlookItemsTest, TheSelectionOfTheActiveExplorerCountsFromOne) {
    Start();
    auto explorer = app->ActiveExplorer();
    EXPECT_EQ(explorer->Selection()->Count(), 0);
    auto order = Find("Mailbox - Anna Berg/Inbox/Orders", "Order 4711 confirmed");
    auto lunch = Find(kInbox, "Lunch on Friday?  Table for four at noon");
    sim->Select({order, lunch});
    auto selection = explorer->Selection();
    ASSERT_EQ(selection->Count(), 2);
    EXPECT_EQ(selection->Item(1), order);
    EXPECT_EQ(selection->Item(2), lunch);
    EXPECT_EQ(RaisedBy([&] { selection->Item(3); }).number(), sim::olerr::IndexOutOfBounds);
    EXPECT_EQ(RaisedBy([&] { selection->Item(0); }).number(), sim::olerr::IndexOutOfBounds);
    // A selection taken earlier keeps what it held.
    sim->Select({});
    EXPECT_EQ(selection->Count(), 2);
    EXPECT_EQ(explorer->Selection()->Count(), 0);
}

TEST_F(SimOutlookItemsTest, TheActiveWindowIsTheOneBroughtToTheFrontLast) {
    Start();
    auto explorer = app->ActiveExplorer();
    ASSERT_TRUE(explorer);
    EXPECT_EQ(app->ActiveWindow(), explorer);
    EXPECT_EQ(app->ActiveInspector(), nullptr);

    auto item = Find("Mailbox - Anna Berg/Inbox/Orders", "Order 4711 confirmed");
    auto inspector = sim->OpenInspector(item);
    EXPECT_EQ(app->ActiveWindow(), inspector);
    EXPECT_TRUE(std::dynamic_pointer_cast<Inspector>(app->ActiveWindow()));
    EXPECT_FALSE(std::dynamic_pointer_cast<Explorer>(app->ActiveWindow()));
    EXPECT_EQ(app->ActiveInspector()->CurrentItem(), item);
    // Behind the inspector the explorer is still the active explorer.
    EXPECT_EQ(app->ActiveExplorer(), explorer);

    explorer->Activate();
    EXPECT_EQ(app->ActiveWindow(), explorer);
    EXPECT_EQ(app->ActiveInspector(), inspector);

    sim->CloseInspectors();
    EXPECT_EQ(app->ActiveInspector(), nullptr);
    EXPECT_EQ(app->ActiveWindow(), explorer);

    sim->OpenInspector(item);
    sim->CloseAllWindows();
    EXPECT_EQ(app->ActiveWindow(), nullptr);
    EXPECT_EQ(app->ActiveExplorer(), nullptr);
    EXPECT_EQ(app->ActiveInspector(), nullptr);
    EXPECT_EQ(app->Explorers()->Count(), 0);
}

TEST_F(SimOutlookItemsTest, SelectingNeedsAnActiveExplorer) {
    SimOutlookOptions options;
    options.explorerActive = false;
    Start(options);
    EXPECT_THROW(sim->Select({}), std::logic_error);
}

}  // namespace
}  // namespace pw::outlook
