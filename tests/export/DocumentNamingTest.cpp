#include <gtest/gtest.h>

#include <ctime>

#include "export/DocumentNaming.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedEnv.h"

namespace pw {
namespace {

// Local time an hour ahead of UTC, without a summer time, for the test's life.
class CentralEuropeanTime {
public:
    CentralEuropeanTime() { ::tzset(); }
    ~CentralEuropeanTime() {
        zone_.reset();
        ::tzset();
    }

private:
    std::optional<test::ScopedEnv> zone_{std::in_place, "TZ", "CET-1"};
};

struct NamingCase {
    const char* name;
    const char* messageClass;
    const char* from;
    std::int16_t scheme;
    const char* expected;
};

void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << "messageClass=" << test::Quoted(c.messageClass) << " from=" << test::Quoted(c.from) << " scheme=" << c.scheme
        << " expected=" << test::Quoted(c.expected);
}

// The mail of every case: Thu, 2 Nov 2023 09:14:02 +0100, subject "Q3: plan?".
const NamingCase kNamingCases[] = {
    {"SubjectAndReceivedTime", "IPM.Note", "Anna Berg <anna.berg@example.org>", 0, "Q3- plan_11.02.2023_09.14.02"},
    {"SubjectAndSenderName", "IPM.Note", "Anna Berg <anna.berg@example.org>", 1, "Q3- plan_Anna Berg"},
    // The test clock stands at 14 Nov 2023 22:13:20 UTC.
    {"SubjectAndCurrentTime", "IPM.Note", "Anna Berg <anna.berg@example.org>", 2, "Q3- plan_11.14.2023_23.13.20"},
    {"SubjectAndSenderAddress", "IPM.Note", "Anna Berg <anna.berg@example.org>", 3, "Q3- plan_anna.berg@example.org"},
    {"SubjectOnly", "IPM.Note", "Anna Berg <anna.berg@example.org>", 4, "Q3- plan"},
    // An Exchange sender has no SMTP address: the address as the address book holds it.
    {"ExchangeSenderAddress", "IPM.Note", "Carl Dane </O=EXAMPLE/OU=SALES/CN=RECIPIENTS/CN=CDANE>", 3,
     "Q3- plan_O=EXAMPLEOU=SALESCN=RECIPIENTSCN=CDANE"},
    // A task has no received time and no sender: the subject and "_" alone.
    {"TaskWithoutReceivedTime", "IPM.Task", "", 0, "Q3- plan_"},
    {"TaskWithoutSender", "IPM.Task", "", 1, "Q3- plan_"},
    // No name at all: the cleaner's form for an empty name, a six-digit number.
    {"UnknownScheme", "IPM.Note", "Anna Berg <anna.berg@example.org>", 5, "654321"},
};

class DocumentNamingTest : public test::ExportBed, public testing::WithParamInterface<NamingCase> {
protected:
    std::shared_ptr<outlook::Item> PutItem(const NamingCase& c) {
        std::string text = test::ItemText(c.messageClass, "Q3: plan?");
        // ItemText writes Anna Berg as the sender; a case may name another one, or none.
        const std::string anna = "From: Anna Berg <anna.berg@example.org>\n";
        text.replace(text.find(anna), anna.size(), *c.from ? std::string("From: ") + c.from + "\n" : "");
        Put("item.eml", text);
        StartOutlook();
        return Find("Q3: plan?");
    }

    CentralEuropeanTime zone;
};

TEST_P(DocumentNamingTest, TheSchemeNamesTheDocument) {
    const auto& c = GetParam();
    auto item = PutItem(c);
    Draw({{654321, test::kSixDigits}});
    cMonitoredFolder record;
    record.intNamingScheme = c.scheme;
    EXPECT_EQ(GetDocumentName(so, item, record), c.expected);
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(Schemes, DocumentNamingTest, testing::ValuesIn(kNamingCases),
                         ::pw::test::CaseName());

class SenderTest : public test::ExportBed {};

TEST_F(SenderTest, WithoutTheSafeObjectLibraryTheSenderIsEmptyAndTheUserToldOnce) {
    safemapi::UnregisterSimSafeMapi(activation);
    Put("item.eml", test::ItemText("IPM.Note", "Report"));
    StartOutlook();
    auto item = Find("Report");
    EXPECT_EQ(GetSenderNameOrAddress(so, item, true), "");
    EXPECT_EQ(GetSenderNameOrAddress(so, item, false), "");
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, "A library file is missing!\r\nPlease re-install the application using the setup.exe");
}

struct FormatCase {
    std::int16_t index;
    std::int16_t format;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << "index=" << c.index << " format=" << c.format; }

class FormatIndexTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatIndexTest, TheIndexGivesTheSaveFormat) {
    EXPECT_EQ(GetWordFormatFromIndex(GetParam().index), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Indexes, FormatIndexTest,
                         testing::Values(FormatCase{0, 17}, FormatCase{1, 18}, FormatCase{2, 0}, FormatCase{3, 16},
                                         FormatCase{4, 6}, FormatCase{5, 9}, FormatCase{6, 10}, FormatCase{7, 23},
                                         FormatCase{8, 0}, FormatCase{-1, 0}, FormatCase{32767, 0}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             const auto index = info.param.index;
                             return index < 0 ? "Minus" + std::to_string(-index) : "Index" + std::to_string(index);
                         });

}  // namespace
}  // namespace pw
