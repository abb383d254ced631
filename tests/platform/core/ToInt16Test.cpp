#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Err.h"
#include "platform/core/ToInt16.h"

#include "tests/support/CaseName.h"

namespace pw {
namespace {

struct Conversion {
    const char* name;
    const char* text;
    std::optional<std::int16_t> value;  // nothing: raises `error`
    std::int32_t error = 0;
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << test::Quoted(c.text); }

class ToInt16Test : public testing::TestWithParam<Conversion> {};

TEST_P(ToInt16Test, ConvertsOrRaisesTheLanguagesError) {
    const Conversion& c = GetParam();
    try {
        const std::int16_t value = ToInt16(c.text);
        ASSERT_TRUE(c.value.has_value()) << "gave " << value;
        EXPECT_EQ(value, *c.value);
    } catch (const Err& e) {
        ASSERT_FALSE(c.value.has_value()) << e.what();
        EXPECT_EQ(e.number(), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt16Test,
    testing::Values(Conversion{"Zero", "0", 0}, Conversion{"MinusOne", "-1", -1}, Conversion{"PlusSign", "+23", 23}, Conversion{"SurroundingSpaces", " 7 ", 7},
                    Conversion{"LeadingZeros", "007", 7}, Conversion{"Largest", "32767", 32767}, Conversion{"Smallest", "-32768", -32768},
                    Conversion{"JustTooLarge", "32768", std::nullopt, errnum::Overflow},
                    Conversion{"JustTooSmall", "-32769", std::nullopt, errnum::Overflow},
                    Conversion{"TwentyDigits", "99999999999999999999", std::nullopt, errnum::Overflow},
                    Conversion{"Empty", "", std::nullopt, errnum::TypeMismatch},
                    Conversion{"SpacesOnly", "  ", std::nullopt, errnum::TypeMismatch},
                    Conversion{"MinusOnly", "-", std::nullopt, errnum::TypeMismatch},
                    Conversion{"Letters", "abc", std::nullopt, errnum::TypeMismatch},
                    Conversion{"TrailingLetter", "1x", std::nullopt, errnum::TypeMismatch},
                    Conversion{"InnerSpace", "1 2", std::nullopt, errnum::TypeMismatch},
                    Conversion{"LongWithTrailingLetter", "99999999999x", std::nullopt, errnum::TypeMismatch},
                    Conversion{"LeadingTab", "\t1", std::nullopt, errnum::TypeMismatch}),
                         ::pw::test::CaseName());

struct Conversion32 {
    const char* name;
    const char* text;
    std::optional<std::int32_t> value;  // nothing: raises `error`
    std::int32_t error = 0;
};

void PrintTo(const Conversion32& c, std::ostream* os) {
    *os << "text=" << test::Quoted(c.text) << " value=" << testing::PrintToString(c.value) << " error=" << c.error;
}

class ToInt32Test : public testing::TestWithParam<Conversion32> {};

TEST_P(ToInt32Test, ConvertsOrRaisesTheLanguagesError) {
    const Conversion32& c = GetParam();
    try {
        const std::int32_t value = ToInt32(c.text);
        ASSERT_TRUE(c.value.has_value()) << "gave " << value;
        EXPECT_EQ(value, *c.value);
    } catch (const Err& e) {
        ASSERT_FALSE(c.value.has_value()) << e.what();
        EXPECT_EQ(e.number(), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToInt32Test,
    testing::Values(Conversion32{"Zero", "0", 0}, Conversion32{"Negative", "-120", -120},
                    Conversion32{"PastSixteenBits", "40000", 40000},
                    Conversion32{"Largest", "2147483647", 2147483647},
                    Conversion32{"Smallest", " -2147483648", -2147483647 - 1},
                    Conversion32{"JustTooLarge", "2147483648", std::nullopt, errnum::Overflow},
                    Conversion32{"JustTooSmall", "-2147483649", std::nullopt, errnum::Overflow},
                    Conversion32{"Empty", "", std::nullopt, errnum::TypeMismatch},
                    Conversion32{"Decimal", "1.5", std::nullopt, errnum::TypeMismatch},
                    Conversion32{"Word", "top", std::nullopt, errnum::TypeMismatch}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
