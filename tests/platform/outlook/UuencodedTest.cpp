/*
 * Checks TakeUuencodedFiles, which cuts uuencoded blocks out of a text and returns what is left
 * together with each block's file name and decoded bytes. Each case gives the input, the expected
 * remaining text and a flat list of name and bytes pairs. The cases with no files show that a
 * begin line whose mode or name does not fit, or a block with no end line, leaves the text
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outlook/sim/Uuencoded.h"
#include "tests/support/CaseName.h"

namespace pw::outlook::sim {
namespace {

// "Hello, world!\n" and "Second file.\n" as uuencode writes them.
constexpr const char* kHello = ".2&5L;&\\L('=O<FQD(0H \r\n`\r\n";
constexpr const char* kSecond = "-4V5C;VYD(&9I;&4N\"@  \r\n`\r\n";
// The bytes 0 to 255, with backquotes for blanks.
constexpr const char* kAllBytes = R"uu(M``$"`P0%!@<("0H+#`T.#Q`1$A,4%187&!D:&QP='A\@(2(C)"4F)R@I*BLL
M+2XO,#$R,S0U-C<X.3H[/#T^/T!!0D-$149'2$E*2TQ-3D]045)35%565UA9
M6EM<75Y?8&%B8V1E9F=H:6IK;&UN;W!Q<G-T=79W>'EZ>WQ]?G^`@8*#A(6&
MAXB)BHN,C8Z/D)&2DY25EI>8F9J;G)V>GZ"AHJ.DI::GJ*FJJZRMKJ^PL;*S
MM+6VM[BYNKN\O;Z_P,'"P\3%QL?(R<K+S,W.S]#1TM/4U=;7V-G:V]S=WM_@
?X>+CY.7FY^CIZNOL[>[O\/'R\_3U]O?X^?K[_/W^_P``
`
)uu";

// One table entry: the case name for PrintTo and CaseName, the input text, and the expected
// results.
struct UuCase {
    std::string name;
    std::string text;
    // The input with its blocks taken out.
    std::string kept;
    std::vector<std::string> files;  // name, then bytes, for each
};

void PrintTo(const UuCase& c, std::ostream* os) { *os << c.name; }

// The 256 byte values from 0 to 255 in order, as the expected contents of the every-byte case.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

class UuencodedTest : public testing::TestWithParam<UuCase> {};

// Flattens the files into alternating names and bytes so the whole result compares against one
// vector.
TEST_P(UuencodedTest, BlocksBecomeFilesAndLeaveTheText) {
    const TextWithFiles split = TakeUuencodedFiles(GetParam().text);
    EXPECT_EQ(split.text, GetParam().kept);
    std::vector<std::string> files;
    for (const auto& file : split.files) {
        files.push_back(file.fileName);
        files.push_back(file.bytes);
    }
    EXPECT_EQ(files, GetParam().files);
}

// A removed block takes its begin and end lines, line ends included, and leaves the lines around
// it: "the file:" then two blank-line CRLFs and the block leave three CRLFs before the closing
// line. The file name drops any folder part, trailing blanks after end are allowed, and bare LF
// line ends also work.
INSTANTIATE_TEST_SUITE_P(
    Texts, UuencodedTest,
    testing::Values(
        UuCase{"ABlockBetweenParagraphs",
               "Hi Anna,\r\n\r\nthe file:\r\n\r\nbegin 644 hello.txt\r\n" + std::string(kHello) + "end\r\n\r\nJonas\r\n",
               "Hi Anna,\r\n\r\nthe file:\r\n\r\n\r\nJonas\r\n", {"hello.txt", "Hello, world!\n"}},
        UuCase{"TwoBlocksAndLfLineEnds",
               "begin 600 hello.txt\n.2&5L;&\\L('=O<FQD(0H \n`\nend\nbetween\nbegin 0644 second.txt\n"
               "-4V5C;VYD(&9I;&4N\"@  \n`\nend",
               "between\n", {"hello.txt", "Hello, world!\n", "second.txt", "Second file.\n"}},
        UuCase{"EveryByteValue", "begin 644 bytes.bin\n" + std::string(kAllBytes) + "end\n", "",
               {"bytes.bin", AllBytes()}},
        // The name as the sender's machine had it, without its folder.
        UuCase{"APathInTheName", "begin 644 C:\\Temp\\report 2.txt\r\n" + std::string(kSecond) + "end  \r\n", "",
               {"report 2.txt", "Second file.\n"}},
        UuCase{"ProseThatBeginsLikeABlock", "begin 644 was the mode we set\r\nbefore the end\r\nend\r\n",
               "begin 644 was the mode we set\r\nbefore the end\r\nend\r\n", {}},
        UuCase{"ABlockWithoutItsEnd", "begin 644 hello.txt\r\n" + std::string(kHello) + "\r\nJonas\r\n",
               "begin 644 hello.txt\r\n" + std::string(kHello) + "\r\nJonas\r\n", {}},
        UuCase{"AModeThatIsNoMode", "begin 6448 hello.txt\r\n" + std::string(kHello) + "end\r\n",
               "begin 6448 hello.txt\r\n" + std::string(kHello) + "end\r\n", {}}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::outlook::sim
