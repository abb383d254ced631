#include "export/SingleList.h"

#include <gtest/gtest.h>

#include "platform/ado/MemoryRecordset.h"
#include "platform/core/Err.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

using Strings = std::vector<std::string>;

class SingleListTest : public test::SharedObjectsBed {
protected:
    Strings keys() const { return list.dicList ? list.dicList->Keys() : Strings{}; }
    Strings items() const {
        Strings texts;
        if (list.dicList)
            for (const auto& item : list.dicList->Items()) texts.push_back(std::get<std::string>(item));
        return texts;
    }

    cSingleList list{so};
};

TEST_F(SingleListTest, SeparatedTextGivesEachEntryOnceInItsFirstSpelling) {
    list.FromString("B|a||A|b", "|");
    EXPECT_EQ(keys(), (Strings{"B", "a"}));
    EXPECT_EQ(items(), (Strings{"B", "a"}));
    EXPECT_EQ(list.ToString("; ", false), "B; a");
    EXPECT_EQ(list.ToString("; ", true), "a; B");
    EXPECT_FALSE(reported());
}

TEST_F(SingleListTest, MembershipIgnoresLetterCaseButNotBlanks) {
    list.FromArray(Strings{"Report", "REPORT", "report ", "report"});
    EXPECT_EQ(keys(), (Strings{"Report", "report "}));
    EXPECT_TRUE(list.dicList->Exists("rePORT"));
    // Callers collect names straight into the dictionary; a repeat in another case is refused there.
    EXPECT_THROW(list.dicList->Add("REPORT", "REPORT"), Err);
}

TEST_F(SingleListTest, GetItemCountsFromOneAndTrimsBlanks) {
    list.FromArray(Strings{"  padded  ", "second"});
    EXPECT_EQ(list.GetItem(1), "padded");
    EXPECT_EQ(list.GetItem(2), "second");
    EXPECT_EQ(list.GetItem(0), "");
    EXPECT_EQ(list.GetItem(3), "");
    EXPECT_EQ(list.GetItem(-1), "");
    EXPECT_FALSE(reported());
}

TEST_F(SingleListTest, EmptyTextGivesAnEmptyList) {
    list.FromString("x|y", "|");
    list.FromString("", "|");
    EXPECT_EQ(list.dicList->Count(), 0);
    EXPECT_EQ(list.ToString(";", false), "");
    EXPECT_EQ(list.ToString(";", true), "");
    EXPECT_FALSE(reported());
}

TEST_F(SingleListTest, SortingPutsANewDictionaryInPlaceAndEmptiesTheOldOne) {
    list.FromString("pear,Apple,banana", ",");
    const auto before = list.dicList;
    EXPECT_EQ(list.ToString(",", true), "Apple,banana,pear");
    EXPECT_NE(list.dicList, before);
    EXPECT_EQ(before->Count(), 0);
    EXPECT_EQ(keys(), (Strings{"Apple", "banana", "pear"}));
}

TEST_F(SingleListTest, SortingOneEntryKeepsTheSameDictionary) {
    list.FromString("only", ",");
    const auto before = list.dicList;
    EXPECT_EQ(list.ToString(",", true), "only");
    EXPECT_EQ(list.dicList, before);
}

TEST_F(SingleListTest, JoinedTextKeepsEmptyEntriesAndTrimsOnlyTheEnds) {
    forms::Control box("lstNames", forms::ControlKind::ListBox);
    box.List = {" x", "", "y "};
    list.FromComboOrList(box);
    EXPECT_EQ(list.ToString("|", false), "x||y");
}

TEST_F(SingleListTest, TabTextPlacesOnlyNonEmptyEntriesAndEndsWithTabAndBlank) {
    forms::Control box("lstNames", forms::ControlKind::ListBox);
    box.List = {"x", "", "y"};
    list.FromComboOrList(box);
    EXPECT_EQ(list.ToStringTab(), "x\ty\t\t ");
}

TEST_F(SingleListTest, SeparatorsOfMoreThanOneCharacterAndNone) {
    list.FromString("a, b, , c", ", ");
    EXPECT_EQ(keys(), (Strings{"a", "b", "c"}));
    list.FromString("a|b", "");
    EXPECT_EQ(keys(), (Strings{"a|b"}));
}

TEST_F(SingleListTest, FromStringKeepsBlanksOfEachPart) {
    list.FromString(" a | |b", "|");
    EXPECT_EQ(keys(), (Strings{" a ", " ", "b"}));
}

TEST_F(SingleListTest, ArrayIsOneColumnWithNonEmptyEntriesFromTheTop) {
    list.FromString("solo", "|");
    EXPECT_EQ(list.ToArray(), (TextTable{{"solo"}}));

    forms::Control box("lstNames", forms::ControlKind::ListBox);
    box.List = {"x", "", "y"};
    list.FromComboOrList(box);
    EXPECT_EQ(list.ToArray(), (TextTable{{"x"}, {"y"}, {""}}));
    EXPECT_FALSE(reported());
}

TEST_F(SingleListTest, ArrayOfAnEmptyListIsReported) {
    list.FromString("", "|");
    EXPECT_TRUE(list.ToArray().empty());
    expectReport("SingleList.GetArray", 9);
}

TEST_F(SingleListTest, ArraySkipsBlankElementsAndKeepsOthersUnchanged) {
    list.FromArray(Strings{" a", "   ", "", "b "});
    EXPECT_EQ(keys(), (Strings{" a", "b "}));
}

TEST_F(SingleListTest, TwoDimensionalArrayIsReadFirstIndexFastest) {
    list.FromArray(TextTable{{"r0c0", "r0c1"}, {"r1c0", "r1c1"}});
    EXPECT_EQ(keys(), (Strings{"r0c0", "r1c0", "r0c1", "r1c1"}));
}

TEST_F(SingleListTest, ListViewTextsOrTextsWithTagsAppended) {
    forms::Control view("lvwItems", forms::ControlKind::ListView);
    view.ListItems = {{"Report", "7"}, {"report", ""}, {"Memo", "x"}};
    list.FromString("Old", "|");
    list.FromListView(view, false);
    EXPECT_EQ(keys(), (Strings{"Report", "Memo"}));
    list.FromListView(view, true);
    EXPECT_EQ(keys(), (Strings{"Report", "Memo", "Report7", "Memox"}));
}

TEST_F(SingleListTest, RecordsFromTheCurrentOneToTheEndAddField1WithoutClearing) {
    list.FromString("Keep|alpha", "|");
    auto records = ado::MakeMemoryRecordset({{"1", "skipped"}, {"2", "ALPHA"}, {"3", ""}, {"4", "beta"}});
    records->MoveNext();
    list.FromRS(records.get());
    EXPECT_EQ(keys(), (Strings{"Keep", "alpha", "", "beta"}));
    EXPECT_TRUE(records->Eof());
    list.FromRS(nullptr);
    EXPECT_EQ(list.dicList->Count(), 4);
    EXPECT_FALSE(reported());
}

TEST_F(SingleListTest, RecordWithoutField1IsReportedAfterTheEarlierOnes) {
    list.FromString("", "|");
    auto records = ado::MakeMemoryRecordset({{"1", "first"}, {"2"}, {"3", "never"}});
    list.FromRS(records.get());
    EXPECT_EQ(keys(), (Strings{"first"}));
    expectReport("SingleList.SetRecordset", ado::errnum::ItemNotFound);
}

TEST_F(SingleListTest, RandomItemRoundsHalvesToEven) {
    list.FromString("a|b|c|d|e", "|");
    // Fractions times (count - 1 = 4): 0.5, 1.5, 2.5, 3.5 and 3.96.
    so.random = std::make_unique<test::FixedRandom>(std::deque<double>{0.125, 0.375, 0.625, 0.875, 0.99});
    Strings drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(list.RandomItem());
    EXPECT_EQ(drawn, (Strings{"a", "c", "c", "e", "e"}));
}

TEST_F(SingleListTest, RandomItemOfAnEmptyListIsReported) {
    list.FromString("", "|");
    so.random = std::make_unique<test::FixedRandom>(std::deque<double>{0.75});
    EXPECT_EQ(list.RandomItem(), "");
    expectReport("SingleList.RandomItem", 9);
}

TEST_F(SingleListTest, WithoutADictionaryEveryMemberReportsAndReturnsEmpty) {
    list.dicList.reset();
    EXPECT_EQ(list.ToString(",", false), "");
    expectReport("SingleList.GetString", errnum::ObjectNotSet);
    EXPECT_EQ(list.GetItem(1), "");
    EXPECT_EQ(list.ToStringTab(), "");
    EXPECT_TRUE(list.ToArray().empty());
}

// Round trips: what one conversion writes, its partner reads back unchanged.
TEST_F(SingleListTest, TextRoundTrip) {
    list.FromArray(Strings{"one", "Two", "three"});
    cSingleList copy(so);
    copy.FromString(list.ToString("|", false), "|");
    EXPECT_EQ(copy.dicList->Keys(), (Strings{"one", "Two", "three"}));
}

TEST_F(SingleListTest, ArrayRoundTrip) {
    list.FromString("one|Two|three", "|");
    cSingleList copy(so);
    copy.FromArray(list.ToArray());
    EXPECT_EQ(copy.dicList->Keys(), (Strings{"one", "Two", "three"}));
}

TEST_F(SingleListTest, ComboRoundTrip) {
    list.FromString("one|Two|three", "|");
    forms::Control combo("cmbNames", forms::ControlKind::ComboBox);
    std::string defaultValue;
    list.PopulateComboList(combo, defaultValue);
    cSingleList copy(so);
    copy.FromComboOrList(combo);
    EXPECT_EQ(copy.dicList->Keys(), (Strings{"one", "Two", "three"}));
}

TEST_F(SingleListTest, TabTextRoundTripThroughListView) {
    list.FromString("one|Two", "|");
    forms::Control view("lvwItems", forms::ControlKind::ListView);
    for (const auto& text : items()) view.ListItems.push_back({text, ""});
    cSingleList copy(so);
    copy.FromListView(view, false);
    EXPECT_EQ(copy.ToStringTab(), list.ToStringTab());
}

struct ComboCase {
    const char* name;
    int style;
    std::string shownBefore;
    std::string defaultIn;
    std::string textAfter;
    int listIndexAfter;
    std::string defaultOut;
};

void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class PopulateComboListTest : public test::SharedObjectsBed,
                              public testing::WithParamInterface<ComboCase> {};

TEST_P(PopulateComboListTest, ShowsOrSelectsTheDefault) {
    const auto& c = GetParam();
    cSingleList list(so);
    list.FromArray(Strings{"Alpha", "beta", "Gamma"});
    list.dicList->Add("  ", "  ");
    forms::Control combo("cmbNames", forms::ControlKind::ComboBox);
    combo.Style = c.style;
    combo.List = {"stale"};
    combo.Text = c.shownBefore;
    std::string defaultValue = c.defaultIn;

    list.PopulateComboList(combo, defaultValue);

    EXPECT_EQ(combo.List, (Strings{"Alpha", "beta", "Gamma"}));
    EXPECT_EQ(combo.Text, c.textAfter);
    EXPECT_EQ(combo.ListIndex, c.listIndexAfter);
    EXPECT_EQ(defaultValue, c.defaultOut);
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopulateComboListTest,
    testing::Values(
        ComboCase{"ShownTextWinsAndIsHandedBack", forms::vbComboDropdown, "typed", "beta", "typed", -1, "typed"},
        ComboCase{"DefaultIsShown", forms::vbComboDropdown, "", "beta", "beta", -1, "beta"},
        ComboCase{"NoDefaultLeavesTheText", forms::vbComboDropdown, "", "", "", -1, ""},
        ComboCase{"DropDownListSelectsTheExactEntry", forms::vbComboDropdownList, "", "Gamma", "", 2, "Gamma"},
        ComboCase{"DropDownListIgnoresOtherLetterCase", forms::vbComboDropdownList, "", "gamma", "", -1, "gamma"},
        ComboCase{"DropDownListWithShownText", forms::vbComboDropdownList, "beta", "Alpha", "beta", 1, "beta"}),
    ::pw::test::CaseName());

// Positions are 16-bit: a list of 32768 entries overflows where a member walks all of them.
class OverflowTest : public test::SharedObjectsBed,
                     public testing::WithParamInterface<const char*> {
protected:
    static Strings Numbered(int count) {
        Strings texts;
        for (int i = 1; i <= count; ++i) texts.push_back("n" + std::to_string(i));
        return texts;
    }
};

TEST_F(OverflowTest, ListOf32767EntriesIsWalkedWhole) {
    cSingleList list(so);
    list.FromArray(Numbered(32767));
    EXPECT_EQ(list.GetItem(32767), "n32767");
    EXPECT_EQ(list.ToArray().size(), 32767u);
    EXPECT_FALSE(reported());
}

TEST_P(OverflowTest, WalkingPastEntry32767Overflows) {
    const std::string member = GetParam();
    cSingleList list(so);
    list.FromArray(Numbered(32768));
    ASSERT_EQ(list.dicList->Count(), 32768);
    if (member == "GetItem") {
        EXPECT_EQ(list.GetItem(1), "n1");
        EXPECT_EQ(list.GetItem(0), "");
        expectReport("SingleList.GetItem", errnum::Overflow);
    } else if (member == "ToString") {
        EXPECT_EQ(list.ToString(",", false), "");
        expectReport("SingleList.GetString", errnum::Overflow);
    } else if (member == "ToArray") {
        EXPECT_TRUE(list.ToArray().empty());
        expectReport("SingleList.GetArray", errnum::Overflow);
    } else if (member == "ToStringTab") {
        EXPECT_EQ(list.ToStringTab(), "");
        expectReport("SingleList.GetString", errnum::Overflow);
    } else if (member == "FromComboOrList") {
        forms::Control box("lstNames", forms::ControlKind::ListBox);
        box.List = Numbered(32768);
        list.FromComboOrList(box);
        EXPECT_EQ(list.dicList->Count(), 32767);
        expectReport("SingleList.GetControl", errnum::Overflow);
    } else if (member == "FromListView") {
        forms::Control view("lvwItems", forms::ControlKind::ListView);
        for (const auto& text : Numbered(32768)) view.ListItems.push_back({text, ""});
        list.FromListView(view, false);
        EXPECT_EQ(list.dicList->Count(), 32767);
        expectReport("SingleList.FromListView", errnum::Overflow);
    } else {
        FAIL() << member;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, OverflowTest,
                         testing::Values("GetItem", "ToString", "ToArray", "ToStringTab", "FromComboOrList",
                                         "FromListView"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace pw
