#include "platform/ado/MemoryRecordset.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Err.h"

namespace pw::ado {
namespace {

std::int32_t ErrNumber(const std::function<void()>& step) {
    try {
        step();
    } catch (const Err& e) {
        return e.number();
    }
    return 0;
}

TEST(MemoryRecordsetTest, ReadsForwardToEof) {
    auto rs = MakeMemoryRecordset({{"1", "a"}, {"2", "b"}});
    std::vector<std::string> seen;
    while (!rs->Eof()) {
        seen.push_back(rs->Fields().Item(1).Value());
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ErrNumber([&] { rs->MoveNext(); }), errnum::NoCurrentRecord);
    EXPECT_EQ(ErrNumber([&] { rs->Fields(); }), errnum::NoCurrentRecord);
}

TEST(MemoryRecordsetTest, AnEmptySetStartsAtEofAndAMissingFieldIsNotFound) {
    EXPECT_TRUE(MakeMemoryRecordset({})->Eof());
    auto rs = MakeMemoryRecordset({{"only"}});
    EXPECT_EQ(ErrNumber([&] { rs->Fields().Item(1); }), errnum::ItemNotFound);
    EXPECT_EQ(ErrNumber([&] { rs->Fields().Item(-1); }), errnum::ItemNotFound);
    EXPECT_EQ(rs->Fields().Item(0).Value(), "only");
}

}  // namespace
}  // namespace pw::ado
