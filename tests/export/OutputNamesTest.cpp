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

void PrintTo(const BatchNameCase& c, std::ostream* os) { *os << c.name; }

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
        BatchNameCase{"a free subject stays", "Quarterly figures", true, 1, {}, "Quarterly figures"},
        // Cleaning is the output path's business: the name keeps what a file name cannot hold.
        BatchNameCase{"a subject keeps its colon", "Re: Sailings", true, 2, {}, "Re: Sailings"},
        BatchNameCase{"a taken subject gets the position", "report", true, 2, {"report"}, "report2"},
        BatchNameCase{"a free subject is not numbered", "Memo", true, 5, {"Memo5"}, "Memo"},
        BatchNameCase{"a taken numbered subject counts on", "A", true, 3, {"A", "A3"}, "A3_2"},
        BatchNameCase{"and on", "A", true, 3, {"A", "A3", "A3_2"}, "A3_3"},
        BatchNameCase{"a generic name is numbered", "Mail", false, 2, {}, "Mail2"},
        BatchNameCase{"a taken generic name counts on", "Mail", false, 2, {"Mail2"}, "Mail2_2"},
        BatchNameCase{"a subject of illegal characters only", "???", true, 4, {}, "Unnamed4"},
        BatchNameCase{"an empty subject", "", true, 7, {}, "Unnamed7"},
        // Its number is left once cleaned: the name is no empty one.
        BatchNameCase{"a generic name of illegal characters only", "<>", false, 3, {}, "<>3"}),
    test::CaseName());

}  // namespace
}  // namespace pw
