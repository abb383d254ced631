#include "platform/com/HResult.h"

#include <gtest/gtest.h>

namespace pw::com {
namespace {

TEST(HResultTextTest, WritesEightCapitalHexDigits) {
    EXPECT_EQ(HResultText(S_OK), "0x00000000");
    EXPECT_EQ(HResultText(S_FALSE), "0x00000001");
    EXPECT_EQ(HResultText(E_FAIL), "0x80004005");
    EXPECT_EQ(HResultText(CLASS_E_CLASSNOTAVAILABLE), "0x80040111");
    EXPECT_EQ(HResultText(E_UNEXPECTED), "0x8000FFFF");
}

}  // namespace
}  // namespace pw::com
