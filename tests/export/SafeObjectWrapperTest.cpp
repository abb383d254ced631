#include <gtest/gtest.h>

#include "export/SafeObjectWrapper.h"
#include "platform/safemapi/sim/SimSafeItem.h"
#include "tests/support/CaseName.h"
#include "tests/support/OutlookItemsBed.h"

namespace pw {
namespace {

struct ClassCase {
    const char* name;
    std::string messageClass;
    std::string progId;  // empty: no safe object
};

void PrintTo(const ClassCase& c, std::ostream* os) { *os << test::Quoted(c.messageClass); }

// The library sits behind recording factories, so the test sees which class was asked for.
class SafeObjectWrapperTest : public test::OutlookItemsBed {
protected:
    SafeObjectWrapperTest() {
        safemapi::RegisterSimSafeMapi(library);
        for (const char* progId : {"QLXLib.QLXMailItem", "QLXLib.QLXPostItem", "QLXLib.QLXAppointmentItem",
                                   "QLXLib.QLXMeetingItem", "QLXLib.QLXTaskItem", "QLXLib.QLXJournalItem",
                                   "QLXLib.QLXContactItem", "QLXLib.QLXMAPIUtils"}) {
            activation.Register(progId, [this, progId] {
                created.push_back(progId);
                return library.CreateObject(progId);
            });
        }
    }

    com::Activation library;
    std::vector<std::string> created;
};

class SafeClassTest : public SafeObjectWrapperTest, public testing::WithParamInterface<ClassCase> {};

TEST_P(SafeClassTest, TheFirstRowWhoseTextTheClassContainsDecides) {
    Put("item.eml", test::ItemText(GetParam().messageClass, "Item"));
    StartOutlook();
    auto item = Find("Item");
    auto safe = GetSafeObject(so, item);
    if (GetParam().progId.empty()) {
        EXPECT_EQ(safe, nullptr);
        EXPECT_TRUE(created.empty());
    } else {
        ASSERT_TRUE(safe);
        EXPECT_EQ(created, std::vector<std::string>{GetParam().progId});
        EXPECT_EQ(safe->Item(), item);
    }
    EXPECT_FALSE(reported());
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Classes, SafeClassTest,
    testing::Values(ClassCase{"Note", "IPM.Note", "QLXLib.QLXMailItem"}, ClassCase{"SmimeNoteLowerCase", "ipm.note.smime", "QLXLib.QLXMailItem"},
                    ClassCase{"NonDeliveryReport", "REPORT.IPM.Note.NDR", "QLXLib.QLXMailItem"},
                    ClassCase{"Post", "IPM.Post", "QLXLib.QLXPostItem"},
                    ClassCase{"Appointment", "IPM.Appointment", "QLXLib.QLXAppointmentItem"},
                    ClassCase{"AppointmentByClassId", "IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", "QLXLib.QLXAppointmentItem"},
                    ClassCase{"MeetingRequest", "IPM.Schedule.Meeting.Request", "QLXLib.QLXMeetingItem"},
                    ClassCase{"TaskRequest", "IPM.TaskRequest.Accept", "QLXLib.QLXTaskItem"},
                    ClassCase{"Task", "IPM.Task", "QLXLib.QLXTaskItem"},
                    ClassCase{"Journal", "IPM.Journal", "QLXLib.QLXJournalItem"},
                    ClassCase{"Contact", "IPM.Contact", "QLXLib.QLXContactItem"},
                    // Outlook's journal entries are IPM.Activity, which no row names.
                    ClassCase{"ActivityHasNoRow", "IPM.Activity", ""}, ClassCase{"DistributionListHasNoRow", "IPM.DistList", ""}, ClassCase{"StickyNoteHasNoRow", "IPM.StickyNote", ""}),
                         ::pw::test::CaseName());

TEST_F(SafeObjectWrapperTest, NoItemGivesNothing) {
    EXPECT_EQ(GetSafeObject(so, nullptr), nullptr);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(reported());
}

TEST_F(SafeObjectWrapperTest, AMissingLibraryGivesNothingWithoutAMessage) {
    Put("item.eml", test::ItemText("IPM.Note", "Item"));
    StartOutlook();
    safemapi::UnregisterSimSafeMapi(library);
    EXPECT_EQ(GetSafeObject(so, Find("Item")), nullptr);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(responder.boxes.empty());
}

struct Raising final : outlook::Item {
    explicit Raising(bool inClass) : inClass(inClass) {}
    std::string MessageClass() const override {
        if (inClass) throw Err(-2147221233, "The property cannot be read.", "Microsoft Outlook");
        return "IPM.Note";
    }
    std::string Subject() const override { return {}; }
    std::shared_ptr<outlook::Folder> Parent() const override { return nullptr; }
    std::shared_ptr<outlook::Attachments> Attachments() override { return nullptr; }
    std::chrono::sys_seconds ReceivedTime() const override { return outlook::kNoDate; }
    void SaveAs(const std::string&, int) override {}
    bool inClass;
};

TEST_F(SafeObjectWrapperTest, AnErrorReadingTheClassIsReported) {
    EXPECT_EQ(GetSafeObject(so, std::make_shared<Raising>(true)), nullptr);
    expectReport("Redemption.GetSafeObject", -2147221233);
}

TEST_F(SafeObjectWrapperTest, AnErrorWrappingIsReported) {
    // The library wraps only items of its Outlook.
    EXPECT_EQ(GetSafeObject(so, std::make_shared<Raising>(false)), nullptr);
    expectReport("Redemption.GetSafeObject", -2147024809);
}

TEST_F(SafeObjectWrapperTest, TheUtilitiesObjectIsMadeOnceAndReleasedAfterCleanup) {
    EXPECT_TRUE(InitMAPIUtils(so));
    auto first = so.objMAPIUtils;
    ASSERT_TRUE(first);
    EXPECT_TRUE(InitMAPIUtils(so));
    EXPECT_EQ(so.objMAPIUtils, first);
    EXPECT_EQ(created, std::vector<std::string>{"QLXLib.QLXMAPIUtils"});

    ReleaseMAPIUtils(so);
    EXPECT_EQ(so.objMAPIUtils, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<safemapi::sim::SimMAPIUtils>(first)->CleanedUp());
    ReleaseMAPIUtils(so);  // nothing left to release

    EXPECT_TRUE(InitMAPIUtils(so));
    EXPECT_NE(so.objMAPIUtils, first);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(SafeObjectWrapperTest, AMissingLibraryIsToldOnceAndNeverTriedAgain) {
    safemapi::UnregisterSimSafeMapi(library);
    EXPECT_FALSE(InitMAPIUtils(so));
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "A library file is missing!\r\nPlease re-install the application using the setup.exe");
    EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_EQ(responder.boxes[0].icon(), forms::vbCritical);

    safemapi::RegisterSimSafeMapi(library);
    created.clear();
    EXPECT_FALSE(InitMAPIUtils(so));
    EXPECT_EQ(responder.boxes.size(), 1u);
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(so.objMAPIUtils, nullptr);
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
