#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "export/OutputNames.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct BatchNameCase {
    const char* name;
    const char* text;
    bool useSubject;
    int position;
    std::set<std::string> taken;
    const char* expected;
};

void PrintTo(const BatchNameCase& c, std::ostream* os) { *os << test::Quoted(c.text) << " at " << c.position; }

class BatchDocumentNameTest : public testing::TestWithParam<BatchNameCase> {};

TEST_P(BatchDocumentNameTest, NamesTheItemAsTheBatchFormDoes) {
    const auto& c = GetParam();
    const auto taken = [&](const std::string& name) { return c.taken.contains(name); };
    const std::string name = BatchDocumentName(c.text, c.useSubject, c.position, taken);
    EXPECT_EQ(name, c.expected);
    EXPECT_FALSE(c.taken.contains(name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, BatchDocumentNameTest,
    testing::Values(
        BatchNameCase{"AFreeSubjectStays", "Quarterly figures", true, 1, {}, "Quarterly figures"},
        // Cleaning is the output path's business: the name keeps what a file name cannot hold.
        BatchNameCase{"ASubjectKeepsItsColon", "Re: Sailings", true, 2, {}, "Re: Sailings"},
        BatchNameCase{"ATakenSubjectGetsThePosition", "report", true, 2, {"report"}, "report2"},
        BatchNameCase{"AFreeSubjectIsNotNumbered", "Memo", true, 5, {"Memo5"}, "Memo"},
        BatchNameCase{"ATakenNumberedSubjectCountsOn", "A", true, 3, {"A", "A3"}, "A3_2"},
        BatchNameCase{"ATakenNumberedSubjectCountsOnAgain", "A", true, 3, {"A", "A3", "A3_2"}, "A3_3"},
        BatchNameCase{"AGenericNameIsNumbered", "Mail", false, 2, {}, "Mail2"},
        BatchNameCase{"ATakenGenericNameCountsOn", "Mail", false, 2, {"Mail2"}, "Mail2_2"},
        BatchNameCase{"ASubjectOfIllegalCharactersOnly", "???", true, 4, {}, "Unnamed4"},
        BatchNameCase{"AnEmptySubject", "", true, 7, {}, "Unnamed7"},
        // Its number is left once cleaned: the name is no empty one.
        BatchNameCase{"AGenericNameOfIllegalCharactersOnly", "<>", false, 3, {}, "<>3"}),
    test::CaseName());

}  // namespace
}  // namespace pw
