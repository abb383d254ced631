#include "shared/ScriptingDic.h"

#include <gtest/gtest.h>

#include "tests/support/SharedObjectsFixture.h"

namespace pw {
namespace {

using Strings = std::vector<std::string>;

class ScriptingDicTest : public test::SharedObjectsFixture {
protected:
    Scripting::DictionaryPtr<std::string> Filled(const Strings& keys, const Strings& items) {
        auto dic = Scripting::Initialize<std::string>(so);
        for (std::size_t i = 0; i < keys.size(); ++i) dic->Add(keys[i], items[i]);
        return dic;
    }
};

TEST_F(ScriptingDicTest, InitializeGivesAnEmptyTextCompareDictionary) {
    auto dic = Scripting::Initialize<std::string>(so);
    ASSERT_TRUE(dic);
    EXPECT_EQ(dic->CompareMode(), scripting::TextCompare);
    dic->Add("Report", "x");
    EXPECT_THROW(dic->Add("REPORT", "y"), Err);
}

TEST_F(ScriptingDicTest, SortByKeyIgnoresCaseAndEmptiesTheSource) {
    auto source = Filled({"pear", "Apple", "banana"}, {"1", "2", "3"});
    auto sorted = Scripting::Sort(so, source, Scripting::kSortByKey);
    ASSERT_TRUE(sorted);
    EXPECT_NE(sorted, source);
    EXPECT_EQ(sorted->Keys(), (Strings{"Apple", "banana", "pear"}));
    EXPECT_EQ(sorted->Items(), (Strings{"2", "3", "1"}));
    EXPECT_EQ(source->Count(), 0);
    EXPECT_EQ(sorted->CompareMode(), scripting::TextCompare);
}

TEST_F(ScriptingDicTest, SortByItem) {
    auto sorted = Scripting::Sort(so, Filled({"a", "b", "c"}, {"Zed", "alpha", "Mid"}), Scripting::kSortByItem);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->Keys(), (Strings{"b", "c", "a"}));
}

TEST_F(ScriptingDicTest, FewerThanTwoPairsComeBackAsTheSameObject) {
    for (const Strings& keys : {Strings{}, Strings{"only"}}) {
        auto source = Filled(keys, keys);
        auto sorted = Scripting::Sort(so, source, Scripting::kSortByKey);
        EXPECT_EQ(sorted, source);
        EXPECT_EQ(sorted->Count(), static_cast<std::int32_t>(keys.size()));
    }
}

TEST_F(ScriptingDicTest, NoDictionaryIsReported) {
    EXPECT_FALSE(Scripting::Sort<std::string>(so, nullptr, Scripting::kSortByKey));
    expectReport("Scripting.Sort", errnum::ObjectNotSet);
}

}  // namespace
}  // namespace pw
