#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/ScriptingDic.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ScriptingDicTest : public testing::Test {
protected:
    test::SharedBed bed;
    SharedObjects& so = bed.so;

    std::shared_ptr<scripting::Dictionary> Filled(std::vector<std::pair<std::string, com::Variant>> pairs) {
        auto dictionary = Scripting::Initialize(so);
        for (auto& [key, item] : pairs) dictionary->Add(key, item);
        return dictionary;
    }
    static com::Variant Text(const char* text) { return std::string(text); }
};

TEST_F(ScriptingDicTest, InitializeGivesATextCompareDictionary) {
    auto dictionary = Scripting::Initialize(so);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->CompareMode(), scripting::vbTextCompare);
    dictionary->Add("Report", Text("1"));
    EXPECT_THROW(dictionary->Add("REPORT", Text("2")), Err);
    EXPECT_THAT(dictionary->Keys(), ElementsAre("Report"));
}

TEST_F(ScriptingDicTest, InitializeReportsOnceItCannotMakeADictionary) {
    bed.RefuseClass("Scripting.Dictionary");
    EXPECT_EQ(Scripting::Initialize(so), nullptr);
    EXPECT_EQ(bed.creations.size(), 4u);  // two attempts, the re-registration, two attempts again
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], HasSubstr("In Function: Scripting.Initialize\r\n"));
    EXPECT_THAT(bed.reports[0], HasSubstr("Exception Number: 0\r\nException Description: \r\n"));

    bed.creations.clear();
    EXPECT_EQ(Scripting::Initialize(so), nullptr);
    EXPECT_EQ(bed.creations.size(), 2u);  // the flag holds for the run: no second re-registration
}

TEST_F(ScriptingDicTest, SortOfFewerThanTwoPairsGivesTheSameObjectStillFilled) {
    auto empty = Scripting::Initialize(so);
    EXPECT_EQ(Scripting::Sort(so, empty, Scripting::kSortByKey, false), empty);
    auto one = Filled({{"only", Text("x")}});
    EXPECT_EQ(Scripting::Sort(so, one, Scripting::kSortByKey, false), one);
    EXPECT_EQ(one->Count(), 1);
}

TEST_F(ScriptingDicTest, SortByKeyIgnoresCaseAndEmptiesTheSource) {
    auto source = Filled({{"pear", Text("3")}, {"Apple", Text("1")}, {"banana", Text("2")}});
    auto sorted = Scripting::Sort(so, source, Scripting::kSortByKey, false);
    ASSERT_NE(sorted, nullptr);
    EXPECT_NE(sorted, source);
    EXPECT_THAT(sorted->Keys(), ElementsAre("Apple", "banana", "pear"));
    EXPECT_THAT(sorted->Items(), ElementsAre(Text("1"), Text("2"), Text("3")));
    EXPECT_EQ(sorted->CompareMode(), scripting::vbTextCompare);
    EXPECT_EQ(source->Count(), 0);
}

TEST_F(ScriptingDicTest, SortByItemFollowsTheExchangeSort) {
    auto source = Filled({{"k1", Text("b")}, {"k2", Text("A")}, {"k3", Text("a")}, {"k4", com::Variant()}});
    auto sorted = Scripting::Sort(so, source, Scripting::kSortByItem, false);
    ASSERT_NE(sorted, nullptr);
    // Row by row: b<->A, then A<->empty; b<->a; b<->A. The equal items A and a end up swapped, as the
    // exchange sort leaves them; an empty item sorts first.
    EXPECT_THAT(sorted->Keys(), ElementsAre("k4", "k3", "k2", "k1"));
    EXPECT_THAT(sorted->Items(), ElementsAre(com::Variant(), Text("a"), Text("A"), Text("b")));
}

TEST_F(ScriptingDicTest, SortWithDateKeysRewritesTheKeysAndComparesTheirTexts) {
    auto source = Filled({{"Fri 12/01/2009", Text("first")}, {"Xyz 01/15/2010", Text("second")}});
    auto sorted = Scripting::Sort(so, source, Scripting::kSortByKey, true);
    ASSERT_NE(sorted, nullptr);
    EXPECT_THAT(sorted->Keys(), ElementsAre("Fri 1/15/2010", "Tue 12/1/2009"));
    EXPECT_THAT(sorted->Items(), ElementsAre(Text("second"), Text("first")));
}

struct FailedSortCase {
    std::string name;
    std::vector<std::pair<std::string, com::Variant>> pairs;
    std::int16_t column;
    bool dateKeys;
    friend void PrintTo(const FailedSortCase& c, std::ostream* os) { *os << c.name; }
};

class FailedSortTest : public ScriptingDicTest, public testing::WithParamInterface<FailedSortCase> {};

TEST_P(FailedSortTest, IsReportedAndKeepsTheSource) {
    auto source = Filled(GetParam().pairs);
    const auto keysBefore = source->Keys();
    const auto itemsBefore = source->Items();
    EXPECT_EQ(Scripting::Sort(so, source, GetParam().column, GetParam().dateKeys), nullptr);
    EXPECT_EQ(source->Keys(), keysBefore);
    EXPECT_EQ(source->Items(), itemsBefore);
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], HasSubstr("In Function: Scripting.Sort\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FailedSortTest,
    testing::Values(FailedSortCase{"KeyNotADate", {{"Mon 3/1/2010", com::Variant()}, {"Tue soon", com::Variant()}}, 1, true},
                    FailedSortCase{"SameRewrittenKey", {{"Mon 03/01/2010", com::Variant()}, {"Xyz 3/1/2010", com::Variant()}}, 1, true},
                    FailedSortCase{"ObjectItems",
                                   {{"a", std::make_shared<com::Object>()}, {"b", std::make_shared<com::Object>()}}, 2, false},
                    FailedSortCase{"NoSuchColumn", {{"a", com::Variant()}, {"b", com::Variant()}}, 3, false}),
    ::pw::test::CaseName());

TEST_F(ScriptingDicTest, SortWhenNoResultCanBeMadeKeepsTheSource) {
    auto source = Filled({{"b", Text("2")}, {"a", Text("1")}});
    bed.RefuseClass("Scripting.Dictionary");
    EXPECT_EQ(Scripting::Sort(so, source, Scripting::kSortByKey, false), nullptr);
    EXPECT_THAT(source->Keys(), ElementsAre("b", "a"));
    EXPECT_EQ(bed.reports.size(), 1u);
}

TEST_F(ScriptingDicTest, ObjectItemsStayTheSameObjectsAfterASortByKey) {
    auto first = std::make_shared<com::Object>();
    auto second = std::make_shared<com::Object>();
    auto sorted = Scripting::Sort(so, Filled({{"z", first}, {"a", second}}), Scripting::kSortByKey, false);
    ASSERT_NE(sorted, nullptr);
    EXPECT_THAT(sorted->Items(), ElementsAre(com::Variant(second), com::Variant(first)));
}

TEST_F(ScriptingDicTest, GetWSGivesTheShellObjectOrNothingWithoutAReport) {
    EXPECT_NE(Scripting::GetWS(so), nullptr);
    bed.RefuseClass("WScript.Shell");
    EXPECT_EQ(Scripting::GetWS(so), nullptr);
    EXPECT_EQ(bed.creations.size(), 2u);  // tried once more after the re-registration
    EXPECT_TRUE(bed.reports.empty());
}

}  // namespace
}  // namespace pw
