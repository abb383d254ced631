#include <gtest/gtest.h>

#include "platform/outlook/sim/HeaderBlock.h"
#include "platform/outlook/sim/Invitation.h"
#include "tests/support/CaseName.h"
#include "tests/support/ReaderZone.h"
#include "tests/support/ScopedEnv.h"

namespace pw::outlook::sim {
namespace {

std::string Calendar(const std::string& method, const std::string& event) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Calendar 1.0//EN\r\n" +
           (method.empty() ? std::string() : "METHOD:" + method + "\r\n") + "BEGIN:VEVENT\r\nUID:42@example.org\r\n" +
           event + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

struct MethodCase {
    std::string name;
    std::string method;
    std::string attendee;
    std::string messageClass;
};

void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class InvitationClassTest : public testing::TestWithParam<MethodCase> {};

TEST_P(InvitationClassTest, TheMethodAndTheAnswerGiveTheClass) {
    const auto invitation = ReadInvitation(
        Calendar(GetParam().method, "DTSTART:20231114T090000Z\r\nSUMMARY:Budget\r\n" + GetParam().attendee));
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->messageClass, GetParam().messageClass);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, InvitationClassTest,
    testing::Values(MethodCase{"Request", "REQUEST", "", "IPM.Schedule.Meeting.Request"},
                    MethodCase{"Cancel", "CANCEL", "", "IPM.Schedule.Meeting.Canceled"},
                    MethodCase{"Accepted", "REPLY", "ATTENDEE;PARTSTAT=ACCEPTED:mailto:a@example.org\r\n",
                               "IPM.Schedule.Meeting.Resp.Pos"},
                    MethodCase{"Declined", "REPLY", "ATTENDEE;PARTSTAT=DECLINED:mailto:a@example.org\r\n",
                               "IPM.Schedule.Meeting.Resp.Neg"},
                    MethodCase{"Tentative", "REPLY", "ATTENDEE;PARTSTAT=TENTATIVE:mailto:a@example.org\r\n",
                               "IPM.Schedule.Meeting.Resp.Tent"},
                    // A published event asks nothing of the recipient: no meeting item.
                    MethodCase{"Publish", "PUBLISH", "", ""},
                    MethodCase{"NoMethod", "", "", ""}),
    ::pw::test::CaseName());

struct TimeCase {
    std::string name;
    const char* zone;  // the reader's
    std::string event;
    std::string start;  // as Outlook writes it
    std::string end;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class InvitationTimeTest : public testing::TestWithParam<TimeCase> {};

// Outlook shows the times on the reader's clock; a floating time or a date is that clock's already.
TEST_P(InvitationTimeTest, TimesShowInTheReadersZone) {
    const test::ScopedEnv zone("TZ", GetParam().zone);
    const auto invitation = ReadInvitation(GetParam().event);
    ASSERT_TRUE(invitation && invitation->start);
    EXPECT_EQ(OutlookDateText(*invitation->start), GetParam().start);
    ASSERT_TRUE(invitation->end);
    EXPECT_EQ(OutlookDateText(*invitation->end), GetParam().end);
}

constexpr const char* kBerlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

std::string InBerlin(const std::string& event) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nMETHOD:REQUEST\r\n" + std::string(kBerlin) +
           "BEGIN:VEVENT\r\nUID:7@example.org\r\n" + event + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

const std::string kUtc = Calendar("REQUEST", "DTSTART:20231114T090000Z\r\nDTEND:20231114T100000Z\r\n");
const std::string kFloating = Calendar("REQUEST", "DTSTART:20231114T090000\r\nDURATION:PT45M\r\n");
const std::string kAllDay = Calendar("REQUEST", "DTSTART;VALUE=DATE:20231114\r\nDTEND;VALUE=DATE:20231115\r\n");
const std::string kBerlinSummer =
    InBerlin("DTSTART;TZID=Europe/Berlin:20230704T093000\r\nDTEND;TZID=Europe/Berlin:20230704T110000\r\n");
const std::string kBerlinWinter =
    InBerlin("DTSTART;TZID=Europe/Berlin:20231114T093000\r\nDTEND;TZID=Europe/Berlin:20231114T110000\r\n");

INSTANTIATE_TEST_SUITE_P(
    Times, InvitationTimeTest,
    testing::Values(
        TimeCase{"UtcInBerlin", test::kBerlinZone, kUtc, "Tuesday, November 14, 2023 10:00 AM",
                 "Tuesday, November 14, 2023 11:00 AM"},
        TimeCase{"UtcInNewYork", test::kNewYorkZone, kUtc, "Tuesday, November 14, 2023 4:00 AM",
                 "Tuesday, November 14, 2023 5:00 AM"},
        TimeCase{"FloatingInBerlin", test::kBerlinZone, kFloating, "Tuesday, November 14, 2023 9:00 AM",
                 "Tuesday, November 14, 2023 9:45 AM"},
        TimeCase{"FloatingInNewYork", test::kNewYorkZone, kFloating, "Tuesday, November 14, 2023 9:00 AM",
                 "Tuesday, November 14, 2023 9:45 AM"},
        TimeCase{"AllDayInNewYork", test::kNewYorkZone, kAllDay, "Tuesday, November 14, 2023 12:00 AM",
                 "Wednesday, November 15, 2023 12:00 AM"},
        // A zone's summer time, and the reader's, on either side of the change.
        TimeCase{"BerlinSummerInBerlin", test::kBerlinZone, kBerlinSummer, "Tuesday, July 4, 2023 9:30 AM",
                 "Tuesday, July 4, 2023 11:00 AM"},
        TimeCase{"BerlinSummerInNewYork", test::kNewYorkZone, kBerlinSummer, "Tuesday, July 4, 2023 3:30 AM",
                 "Tuesday, July 4, 2023 5:00 AM"},
        TimeCase{"BerlinWinterInNewYork", test::kNewYorkZone, kBerlinWinter, "Tuesday, November 14, 2023 3:30 AM",
                 "Tuesday, November 14, 2023 5:00 AM"}),
    ::pw::test::CaseName());

TEST(InvitationTest, AZonedTimeKeepsItsZonesOffsetOnEitherSideOfTheSummerTime) {
    auto summer = ReadInvitation(kBerlinSummer);
    ASSERT_TRUE(summer && summer->start);
    EXPECT_EQ(summer->start->offsetMinutes, 120);
    auto winter = ReadInvitation(kBerlinWinter);
    ASSERT_TRUE(winter && winter->start);
    EXPECT_EQ(winter->start->offsetMinutes, 60);
}

TEST(InvitationTest, LocationAndDescriptionAreUnescaped) {
    auto invitation = ReadInvitation(Calendar("REQUEST", "DTSTART:20231114T090000Z\r\nLOCATION:Room 2.14\\, north wing\r\n"
                                                         "DESCRIPTION:First line\\nsecond line\r\n"));
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->location, "Room 2.14, north wing");
    EXPECT_EQ(invitation->description, "First line\nsecond line");
}

TEST(InvitationTest, TextWithoutAnEventIsNoInvitation) {
    EXPECT_FALSE(ReadInvitation("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nEND:VCALENDAR\r\n"));
    EXPECT_FALSE(ReadInvitation("not a calendar"));
    EXPECT_FALSE(ReadInvitation(""));
}

}  // namespace
}  // namespace pw::outlook::sim
