#include <gtest/gtest.h>

#include <string>

#include "platform/office/ScriptAddress.h"
#include "tests/support/CaseName.h"

namespace pw::office {
namespace {

struct AddressCase {
    const char* name;
    std::string address;
    bool runsScript;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << test::Quoted(c.address) << (c.runsScript ? " runs script" : " runs none");
}

class ScriptAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(ScriptAddressTest, AScriptSchemeIsFoundHoweverABrowserWouldStillReadIt) {
    EXPECT_EQ(RunsScript(GetParam().address), GetParam().runsScript);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ScriptAddressTest,
    testing::Values(
        AddressCase{"JavaScript", "javascript:alert(1)", true},
        AddressCase{"MixedCase", "JaVaScRiPt:alert(1)", true},
        AddressCase{"VbScript", "VBScript:MsgBox(1)", true},
        AddressCase{"LeadingBlanks", "  \t javascript:alert(1)", true},
        AddressCase{"LeadingControls", std::string("\x01\x1f") + '\0' + "javascript:alert(1)", true},
        AddressCase{"TabAndLineBreaksInside", "java\tscr\r\nipt:alert(1)", true},
        AddressCase{"DecimalReference", "&#106;avascript:alert(1)", true},
        AddressCase{"ReferenceWithoutSemicolonAndZeros", "&#0000106avascript&#58alert(1)", true},
        AddressCase{"HexReference", "&#X6a;&#x61;vascript&#x3A;alert(1)", true},
        AddressCase{"NamedColon", "javascript&colon;alert(1)", true},
        AddressCase{"NamedTabAndNewLine", "java&Tab;script&NewLine;:alert(1)", true},
        AddressCase{"Web", "https://example.org/javascript:alert(1)", false},
        AddressCase{"Mail", "mailto:javascript@example.org", false},
        AddressCase{"Relative", "offer.html?next=javascript:alert(1)", false},
        AddressCase{"Fragment", "#javascript:alert(1)", false},
        AddressCase{"LongerScheme", "javascripts:alert(1)", false},
        AddressCase{"NotAsciiLetter", "&#1066;avascript:alert(1)", false},
        AddressCase{"NoColon", "javascript", false},
        AddressCase{"AmpersandAsText", "java&script:alert(1)", false},
        AddressCase{"Empty", "", false}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::office
