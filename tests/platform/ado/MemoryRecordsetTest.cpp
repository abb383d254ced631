#include "platform/ado/MemoryRecordset.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "tests/support/RaisedBy.h"

namespace pw::ado {
namespace {

using test::RaisedBy;

TEST(MemoryRecordsetTest, ReadsForwardToEof) {
    auto rs = MakeMemoryRecordset({{"1", "a"}, {"2", "b"}});
    std::vector<std::string> seen;
    while (!rs->Eof()) {
        seen.push_back(rs->Fields().Item(1).Value());
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RaisedBy([&] { rs->MoveNext(); }).number(), errnum::NoCurrentRecord);
    EXPECT_EQ(RaisedBy([&] { rs->Fields(); }).number(), errnum::NoCurrentRecord);
}

TEST(MemoryRecordsetTest, AnEmptySetStartsAtEofAndAMissingFieldIsNotFound) {
    EXPECT_TRUE(MakeMemoryRecordset({})->Eof());
    auto rs = MakeMemoryRecordset({{"only"}});
    EXPECT_EQ(RaisedBy([&] { rs->Fields().Item(1); }).number(), errnum::ItemNotFound);
    EXPECT_EQ(RaisedBy([&] { rs->Fields().Item(-1); }).number(), errnum::ItemNotFound);
    EXPECT_EQ(rs->Fields().Item(0).Value(), "only");
}

}  // namespace
}  // namespace pw::ado
