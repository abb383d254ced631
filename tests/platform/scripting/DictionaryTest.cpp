#include "platform/scripting/Dictionary.h"

#include <gtest/gtest.h>

namespace pw::scripting {
namespace {

using Strings = std::vector<std::string>;

TEST(DictionaryTest, TextCompareTreatsLetterCaseAsOneKeyAndKeepsTheFirstSpelling) {
    Dictionary<std::string> dic;
    dic.SetCompareMode(TextCompare);
    dic.Add("Report", "first");
    try {
        dic.Add("REPORT", "second");
        FAIL() << "a repeat in another case was taken";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), errnum::KeyAlreadyAssociated);
    }
    EXPECT_TRUE(dic.Exists("report"));
    EXPECT_EQ(dic.Keys(), Strings{"Report"});
    EXPECT_EQ(dic.Items(), Strings{"first"});
}

TEST(DictionaryTest, BinaryCompareTellsCasesApart) {
    Dictionary<int> dic;
    dic.Add("abc", 1);
    dic.Add("ABC", 2);
    EXPECT_EQ(dic.Count(), 2);
    EXPECT_FALSE(dic.Exists("Abc"));
}

TEST(DictionaryTest, KeepsTheOrderOfAddingAndEmptiesWhole) {
    Dictionary<std::string> dic(TextCompare);
    for (const char* key : {"pear", "Apple", "banana"}) dic.Add(key, key);
    EXPECT_EQ(dic.Keys(), (Strings{"pear", "Apple", "banana"}));
    dic.RemoveAll();
    EXPECT_EQ(dic.Count(), 0);
    EXPECT_FALSE(dic.Exists("pear"));
    dic.Add("PEAR", "PEAR");
    EXPECT_EQ(dic.Count(), 1);
}

TEST(DictionaryTest, CompareModeChangesOnlyWhileEmpty) {
    Dictionary<std::string> dic;
    dic.Add("a", "a");
    EXPECT_THROW(dic.SetCompareMode(TextCompare), Err);
    EXPECT_EQ(dic.CompareMode(), BinaryCompare);
}

}  // namespace
}  // namespace pw::scripting
