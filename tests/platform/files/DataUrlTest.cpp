#include "platform/files/DataUrl.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::files {
namespace {

struct TypeCase {
    const char* name;
    std::string bytes;
    const char* address;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << "bytes=" << test::Quoted(c.bytes) << " address=" << test::Quoted(c.address); }

class DataUrlTest : public testing::TestWithParam<TypeCase> {};

TEST_P(DataUrlTest, TheBytesTellTheirType) { EXPECT_EQ(DataUrl(GetParam().bytes), GetParam().address); }

INSTANTIATE_TEST_SUITE_P(
    Types, DataUrlTest,
    testing::Values(TypeCase{"Png", "\x89PNG\r\n", "data:image/png;base64,iVBORw0K"},
                    TypeCase{"Jpeg", "\xFF\xD8\xFF\xE0", "data:image/jpeg;base64,/9j/4A=="},
                    TypeCase{"Gif", "GIF89a", "data:image/gif;base64,R0lGODlh"},
                    TypeCase{"Bmp", "BM6", "data:image/bmp;base64,Qk02"},
                    TypeCase{"TiffIntel", std::string("II*\0", 4), "data:image/tiff;base64,SUkqAA=="},
                    TypeCase{"TiffMotorola", std::string("MM\0*", 4), "data:image/tiff;base64,TU0AKg=="},
                    TypeCase{"Unknown", "8BPS", "data:application/octet-stream;base64,OEJQUw=="},
                    TypeCase{"Empty", "", "data:application/octet-stream;base64,"}),
    ::pw::test::CaseName());

TEST(DataUrlOfTest, ReadsTheWholeFileAndNothingWhenItCannot) {
    test::ScopedTempDir dir;
    const std::string bytes = std::string("\x89PNG", 4) + std::string(3000, '\0') + "end";
    std::ofstream(dir.path() / "scan.png", std::ios::binary) << bytes;
    EXPECT_EQ(DataUrlOf(dir.path() / "scan.png"), DataUrl(bytes));
    EXPECT_EQ(DataUrlOf(dir.path() / "gone.png"), std::nullopt);
}

}  // namespace
}  // namespace pw::files
