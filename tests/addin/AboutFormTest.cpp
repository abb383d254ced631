#include "addin/AboutForm.h"

#include <gtest/gtest.h>

#include <functional>

#include "shared/OutlookAccess.h"
#include "tests/addin/DialogBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

using namespace registry;

constexpr const char* kSysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kSharedToolsKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

std::vector<std::uint8_t> DwordBytes(std::uint32_t n) {
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 24)};
}

// Where an installation puts the tool and how the machine's registry lists it.
struct Machine {
    // A program file below the tools folder.
    std::string Tool(const std::string& relative) const {
        const auto path = tools / relative;
        std::filesystem::create_directories(path.parent_path());
        test::WriteAll(path, "");
        return path.string();
    }
    std::string Folder(const std::string& relative) const {
        std::filesystem::create_directories(tools / relative);
        return (tools / relative).string();
    }
    void ListPath(const std::string& path) const { bed.SetMachineText(kSysInfoKey, "PATH", path); }
    void ListFolder(const std::string& folder) const { bed.SetMachineText(kSharedToolsKey, "MSINFO", folder); }

    test::DialogBed& bed;
    std::filesystem::path tools;
};

class AboutFormTest : public testing::Test {
protected:
    // Clicks "System Info" in the open about box, then "OK".
    void ClickSystemInfo() {
        bed.responder.onForm([](forms::Form& f) {
            f.control("cmdSystemInfo").Click();
            EXPECT_TRUE(f.Loaded());  // the box stays open whatever happened
            f.control("cmdOK").Click();
        });
        ShowFormModal(form);
    }

    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& call : bed.launcher->calls_) {
            EXPECT_EQ(call.kind, "Spawn");
            EXPECT_TRUE(call.args.empty()) << "the path alone is the program";
            started.push_back(call.program);
        }
        return started;
    }

    void ExpectUnavailable() const {
        ASSERT_EQ(bed.responder.boxes.size(), 1u);
        EXPECT_EQ(bed.responder.boxes[0].prompt, "System Information Is Unavailable At This Time");
        EXPECT_EQ(bed.responder.boxes[0].style, forms::vbOKOnly);
        EXPECT_EQ(bed.responder.boxes[0].title, "Parchwise");
        EXPECT_TRUE(bed.launcher->calls_.empty());
    }

    test::DialogBed bed;
    test::ScopedTempDir tools;
    Machine machine{bed, tools.path()};
    AboutForm form{bed.so};
};

TEST_F(AboutFormTest, ShowsTheProductAndTheBuild) {
    bed.responder.onForm([](forms::Form& f) {
        EXPECT_EQ(f.Caption, "About");
        EXPECT_EQ(f.control("Label1").Caption, "PDF/XPS Parchwise");
        EXPECT_EQ(f.control("lblBuild").Caption, "Build 5.5.724");
        EXPECT_EQ(f.control("cmdSystemInfo").Caption, "System Info");
        f.control("cmdOK").Click();
        EXPECT_FALSE(f.Loaded());
    });
    ShowFormModal(form);
    EXPECT_EQ(bed.responder.formsShown, std::vector<std::string>{"fAbout"});
    EXPECT_TRUE(bed.responder.boxes.empty());
}

// Where the machine lists the tool, and which file is started (relative to the tools folder), or
// nothing for the "unavailable" message.
struct LookupCase {
    std::string name;
    std::function<void(const Machine&)> install;
    std::string started;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class SysInfoLookupTest : public AboutFormTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(SysInfoLookupTest, StartsTheListedToolOrSaysItIsUnavailable) {
    GetParam().install(machine);
    ClickSystemInfo();
    if (GetParam().started.empty()) {
        ExpectUnavailable();
    } else {
        EXPECT_EQ(Started(), std::vector<std::string>{(tools.path() / GetParam().started).string()});
        EXPECT_TRUE(bed.responder.boxes.empty());
    }
    EXPECT_EQ(bed.reg->openHandles(), 0u);
    EXPECT_FALSE(bed.reported());
}

const std::string kPathTool = "Common Files/System Info/msinfo 32";
const std::string kSharedTool = "Shared Tools/MSINFO32.EXE";
void SharedToolsWithProgram(const Machine& t) {
    t.ListFolder(t.Folder("Shared Tools"));
    t.Tool(kSharedTool);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, SysInfoLookupTest,
    testing::Values(LookupCase{"PathFound", [](const Machine& t) { t.ListPath(t.Tool(kPathTool)); }, kPathTool},
                    LookupCase{"PathFoundBeforeSharedTools",
                               [](const Machine& t) {
                                   t.ListPath(t.Tool(kPathTool));
                                   SharedToolsWithProgram(t);
                               },
                               kPathTool},
                    LookupCase{"OnlySharedToolsWithProgram", SharedToolsWithProgram, kSharedTool},
                    LookupCase{"SharedToolsFolderEndingInSeparator",
                               [](const Machine& t) {
                                   t.Tool(kSharedTool);
                                   t.ListFolder(t.Folder("Shared Tools") + "/");
                               },
                               kSharedTool},
                    LookupCase{"OnlySharedToolsWithoutProgram",
                               [](const Machine& t) { t.ListFolder(t.Folder("Shared Tools")); }, ""},
                    LookupCase{"Neither", [](const Machine&) {}, ""},
                    LookupCase{"AccessDenied",
                               [](const Machine& t) {
                                   t.ListPath(t.Tool(kPathTool));
                                   SharedToolsWithProgram(t);
                                   t.bed.reg->FailNext("RegOpenKeyExW", ERROR_ACCESS_DENIED);
                                   t.bed.reg->FailNext("RegOpenKeyExW", ERROR_ACCESS_DENIED);
                               },
                               ""},
                    LookupCase{"NonStringPathAlone",
                               [](const Machine& t) {
                                   t.bed.SetMachineValue(kSysInfoKey, "PATH", REG_BINARY, {1, 2, 3});
                               },
                               ""},
                    LookupCase{"NonStringPathThenSharedTools",
                               [](const Machine& t) {
                                   t.bed.SetMachineValue(kSysInfoKey, "PATH", REG_BINARY, {1, 2, 3});
                                   SharedToolsWithProgram(t);
                               },
                               kSharedTool},
                    LookupCase{"NumberPathThenSharedTools",
                               [](const Machine& t) {
                                   t.bed.SetMachineValue(kSysInfoKey, "PATH", REG_DWORD, DwordBytes(1234));
                                   SharedToolsWithProgram(t);
                               },
                               kSharedTool},
                    LookupCase{"EmptyPathThenSharedTools",
                               [](const Machine& t) {
                                   t.ListPath("");
                                   SharedToolsWithProgram(t);
                               },
                               kSharedTool},
                    LookupCase{"PathToMissingFileThenSharedTools",
                               [](const Machine& t) {
                                   t.ListPath((t.bed.temp.path() / "gone" / "msinfo32").string());
                                   SharedToolsWithProgram(t);
                               },
                               kSharedTool},
                    LookupCase{"PathToMissingFileAlone",
                               [](const Machine& t) { t.ListPath((t.bed.temp.path() / "gone" / "msinfo32").string()); },
                               ""},
                    LookupCase{"PathToAFolder", [](const Machine& t) { t.ListPath(t.Folder("Common Files")); }, ""}),
    ::pw::test::CaseName());

TEST_F(AboutFormTest, AUserWhoMayOnlyReadTheMachineKeysStillGetsTheTool) {
    bed.reg->ReadOnly(HKEY_LOCAL_MACHINE);
    const std::string tool = machine.Tool(kPathTool);
    machine.ListPath(tool);
    ClickSystemInfo();
    EXPECT_EQ(Started(), std::vector<std::string>{tool});
}

TEST_F(AboutFormTest, AToolThatWillNotStartIsUnavailable) {
    machine.ListPath(machine.Tool(kPathTool));
    bed.launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied"));
    ClickSystemInfo();
    ExpectUnavailable();
    EXPECT_FALSE(bed.reported());
}

TEST_F(AboutFormTest, OnThisSystemNoToolIsListed) {
    ClickSystemInfo();
    ExpectUnavailable();
}

struct KeyValueCase {
    std::string name;
    DWORD type;
    std::vector<std::uint8_t> data;
    bool found;
    std::string value;  // KeyVal afterwards; the caller passes "before"
};

void PrintTo(const KeyValueCase& c, std::ostream* os) { *os << c.name; }

class GetKeyValueTest : public AboutFormTest, public testing::WithParamInterface<KeyValueCase> {};

TEST_P(GetKeyValueTest, ReadsTheValueByItsType) {
    const KeyValueCase& c = GetParam();
    bed.SetMachineValue("SOFTWARE\\Vendor\\Tool", "Value", c.type, c.data);
    std::string value = "before";
    EXPECT_EQ(form.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\Tool", "Value", value), c.found);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(bed.reg->openHandles(), 0u);
}

std::vector<std::uint8_t> Utf16(const std::u16string& text) { return Utf16LeBytes(text); }

INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    testing::Values(
        KeyValueCase{"Text", REG_SZ, Utf16(u"C:\\Tools\\msinfo32.exe"), true, "C:\\Tools\\msinfo32.exe"},
        KeyValueCase{"TextWithItsNul", REG_SZ, Utf16(std::u16string(u"/opt/tool\0", 10)), true, "/opt/tool"},
        KeyValueCase{"NonAsciiText", REG_SZ, Utf16(u"/opt/Outils système/msinfo"), true, "/opt/Outils système/msinfo"},
        KeyValueCase{"EmptyText", REG_SZ, {}, true, ""},
        KeyValueCase{"Number", REG_DWORD, DwordBytes(4000000000u), true, "4000000000"},
        KeyValueCase{"OtherTypeKeepsWhatWasPassed", REG_BINARY, {0x41, 0, 0x42, 0}, true, "before"}),
    ::pw::test::CaseName());

TEST_F(AboutFormTest, AMissingKeyOrValueIsNotFoundAndGivesEmptyText) {
    bed.SetMachineText("SOFTWARE\\Vendor\\Tool", "Other", "x");
    for (const auto& [key, name] :
         {std::pair{"SOFTWARE\\Vendor\\Tool", "Value"}, std::pair{"SOFTWARE\\None", "Value"}}) {
        std::string value = "before";
        EXPECT_FALSE(form.GetKeyValue(HKEY_LOCAL_MACHINE, key, name, value)) << key;
        EXPECT_EQ(value, "") << key;
    }
    EXPECT_EQ(bed.reg->openHandles(), 0u);
}

}  // namespace
}  // namespace pw
