#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/scripting/OrderedDictionary.h"
#include "tests/support/RaisedBy.h"

namespace pw::scripting {
namespace {

using test::RaisedBy;
using testing::ElementsAre;

class OrderedDictionaryTest : public testing::Test {
protected:
    std::shared_ptr<Dictionary> dictionary = MakeOrderedDictionary();
};

TEST_F(OrderedDictionaryTest, KeepsThePairsInTheOrderAdded) {
    dictionary->Add("pear", std::string("1"));
    dictionary->Add("Apple", std::string("2"));
    dictionary->Add("banana", com::Variant());
    EXPECT_THAT(dictionary->Keys(), ElementsAre("pear", "Apple", "banana"));
    EXPECT_THAT(dictionary->Items(), ElementsAre(com::Variant("1"), com::Variant("2"), com::Variant()));
    dictionary->Remove("Apple");
    dictionary->Add("cherry", std::string("3"));
    EXPECT_THAT(dictionary->Keys(), ElementsAre("pear", "banana", "cherry"));
    EXPECT_EQ(dictionary->Count(), 3);
}

TEST_F(OrderedDictionaryTest, TextCompareMakesKeysCaseInsensitiveAndKeepsTheFirstSpelling) {
    dictionary->SetCompareMode(vbTextCompare);
    dictionary->Add("Report", std::string("first"));
    EXPECT_EQ(RaisedBy([&] { dictionary->Add("REPORT", std::string("second")); }).number(), errnum::KeyAlreadyExists);
    EXPECT_TRUE(dictionary->Exists("rePort"));
    EXPECT_EQ(dictionary->Item("REPORT"), com::Variant("first"));
    EXPECT_THAT(dictionary->Keys(), ElementsAre("Report"));
    dictionary->Add("\xC3\x9C" "bersicht", com::Variant());  // Übersicht
    EXPECT_TRUE(dictionary->Exists("\xC3\xBC" "BERSICHT"));  // üBERSICHT
    dictionary->Remove("report");
    EXPECT_EQ(dictionary->Count(), 1);
}

TEST_F(OrderedDictionaryTest, BinaryCompareIsTheDefaultAndTellsCasesApart) {
    EXPECT_EQ(dictionary->CompareMode(), vbBinaryCompare);
    dictionary->Add("abc", com::Variant());
    dictionary->Add("ABC", com::Variant());
    EXPECT_EQ(dictionary->Count(), 2);
    EXPECT_FALSE(dictionary->Exists("Abc"));
}

TEST_F(OrderedDictionaryTest, TheModeIsFixedOnceThereArePairs) {
    dictionary->Add("a", com::Variant());
    EXPECT_EQ(RaisedBy([&] { dictionary->SetCompareMode(vbTextCompare); }).number(), errnum::InvalidProcedureCall);
    dictionary->RemoveAll();
    dictionary->SetCompareMode(vbTextCompare);
    EXPECT_EQ(dictionary->CompareMode(), vbTextCompare);
}

TEST_F(OrderedDictionaryTest, MissingKeys) {
    EXPECT_EQ(RaisedBy([&] { dictionary->Remove("none"); }).number(), errnum::ElementNotFound);
    // Reading an item that is not there adds it empty, as the runtime does.
    EXPECT_EQ(dictionary->Item("none"), com::Variant());
    EXPECT_TRUE(dictionary->Exists("none"));
}

TEST_F(OrderedDictionaryTest, ObjectItemsStayTheSameObject) {
    auto object = std::make_shared<com::Object>();
    dictionary->Add("k", object);
    EXPECT_EQ(std::get<com::ObjectPtr>(dictionary->Item("k")), object);
}

}  // namespace
}  // namespace pw::scripting
