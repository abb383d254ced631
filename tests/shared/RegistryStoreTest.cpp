#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/core/Err.h"
#include "platform/core/Unicode.h"
#include "shared/RegistryStore.h"
#include "tests/shared/RegistryBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScriptedRegistry.h"

namespace pw {
namespace {

using namespace registry;

constexpr const char* kAppKey = "Software\\Brackwater\\RVN";

class RegistryStoreTest : public testing::Test {
protected:
    RegistryStoreTest() : scripted(std::make_shared<test::ScriptedRegistry>(h.so.registry)) {
        h.so.registry = scripted;
    }

    // Stores raw bytes of any type, as another tool could.
    void StoreRaw(const std::string& name, DWORD type, const std::vector<std::uint8_t>& data) {
        HKEY key{};
        ASSERT_EQ(scripted->RegCreateKeyW(HKEY_CURRENT_USER, kAppKey, &key), ERROR_SUCCESS);
        ASSERT_EQ(scripted->RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        ASSERT_EQ(scripted->RegCloseKey(key), ERROR_SUCCESS);
    }

    std::optional<DWORD> StoredSize(const std::string& name) {
        HKEY key{};
        if (scripted->RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
        DWORD type = 0, size = 0;
        const LSTATUS result = scripted->RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
        scripted->RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ) return {};
        return size;
    }

    test::RegistryBed h;
    std::shared_ptr<test::ScriptedRegistry> scripted;
};

struct TextCase {
    const char* name;
    std::string text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << test::Quoted(c.text); }
};

class TextRoundTripTest : public RegistryStoreTest, public testing::WithParamInterface<TextCase> {};

TEST_P(TextRoundTripTest, ATextReadsBackAsWrittenAndStoresTwoBytesPerCharacter) {
    const std::string& text = GetParam().text;
    WriteRegistryString(h.so, "RVN", "Value", text);
    EXPECT_EQ(StoredSize("Value"), 2 * Utf8ToUtf16(text).size());

    test::RegistryBed other;  // another process on the same profile
    other.so.registry = MakeFileRegistry(h.profile.path());
    EXPECT_EQ(ReadRegistryString(other.so, "RVN", "Value", "default"), text);
    EXPECT_EQ(scripted->openHandles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTripTest,
                         testing::Values(TextCase{"Empty", ""}, TextCase{"MinusOne", "-1"}, TextCase{"Zero", "0"},
                                         TextCase{"Unicode", "Grüße aus Köln – 日本 😀"},
                                         TextCase{"MonitoredFolderRecords",
                                                  "\\\\Personal Folders\\Orders\t0\tC:\\Export\t0\t4\t1\tOrders.pdf\t0\r\n"
                                                  "\\\\Mailbox\t-1\tD:\\\t1\t0\t0\t\t1"},
                                         TextCase{"SpacesKept", " spaces kept "}),
                         test::CaseName());

TEST_F(RegistryStoreTest, MinusOneIsFourBytesAndTheEmptyTextIsNotTheDefault) {
    WriteRegistryString(h.so, "RVN", "Flag", "-1");
    WriteRegistryString(h.so, "RVN", "Empty", "");
    EXPECT_EQ(StoredSize("Flag"), 4u);
    EXPECT_EQ(StoredSize("Empty"), 0u);
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "Empty", "default"), "");
}

TEST_F(RegistryStoreTest, MissingKeyOrValueGivesTheDefault) {
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "PaperSize", "2"), "2");  // no hive, no key
    WriteRegistryString(h.so, "RVN", "Orientation", "1");
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "PaperSize", "2"), "2");
    EXPECT_EQ(ReadRegistryString(h.so, "Other", "Orientation", "x"), "x");
    EXPECT_EQ(scripted->openHandles(), 0u);
}

TEST_F(RegistryStoreTest, ATerminatingNulStoredByAnotherToolIsDropped) {
    StoreRaw("Path", REG_SZ, Utf16LeBytes(std::u16string(u"C:\\Out") + u'\0'));
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "Path", "default"), "C:\\Out");
}

TEST_F(RegistryStoreTest, ValueNamesMatchWithoutRegardToCase) {
    WriteRegistryString(h.so, "rvn", "PAPERSIZE", "7");
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "PaperSize", ""), "7");
}

// One failure path of either operation: what is stored or scripted, and what the caller sees.
struct FailureCase {
    const char* name;
    std::function<void(test::ScriptedRegistry&)> arrange;
    bool write;
    std::optional<std::int32_t> number;  // nothing: no error, the default text is read
    const char* description;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailurePathTest : public RegistryStoreTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailurePathTest, RaisesTheNumberedErrorOrGivesTheDefaultAndLeavesNoKeyOpen) {
    const FailureCase& c = GetParam();
    WriteRegistryString(h.so, "RVN", "Value", "stored");
    c.arrange(*scripted);
    try {
        if (c.write) {
            WriteRegistryString(h.so, "RVN", "Value", "new");
        } else {
            EXPECT_EQ(ReadRegistryString(h.so, "RVN", "Value", "default"), "default");
        }
        EXPECT_FALSE(c.number.has_value()) << "nothing was raised";
    } catch (const Err& e) {
        ASSERT_TRUE(c.number.has_value()) << e.what();
        EXPECT_EQ(e.number(), *c.number);
        EXPECT_EQ(e.description(), c.description);
    }
    EXPECT_EQ(scripted->openHandles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FailurePathTest,
    testing::Values(
        FailureCase{"CreateDenied",
                    [](test::ScriptedRegistry& r) { r.FailNext("RegCreateKeyW", ERROR_ACCESS_DENIED); },
                    true, -2147219499, "Could not open/create registry section"},
        FailureCase{"SetFails",
                    [](test::ScriptedRegistry& r) { r.FailNext("RegSetValueExW", ERROR_DISK_FULL); },
                    true, -2147219504 + 112, "Could not set key value"},
        FailureCase{"OpenDenied",
                    [](test::ScriptedRegistry& r) { r.FailNext("RegOpenKeyExW", ERROR_ACCESS_DENIED); },
                    false, -2147219499, "Could not open registry section"},
        FailureCase{"SizeQueryFails",
                    [](test::ScriptedRegistry& r) { r.FailNext("RegQueryValueExW", ERROR_CANTREAD); },
                    false, std::nullopt, ""},
        FailureCase{"DataReadFails",
                    [](test::ScriptedRegistry& r) { r.FailNext("RegQueryValueExW", ERROR_MORE_DATA, 1); },
                    false, std::nullopt, ""}),
    ::pw::test::CaseName());

TEST_F(RegistryStoreTest, AKeyThatWillNotCloseIsNoError) {
    scripted->FailNext("RegCloseKey", ERROR_INVALID_HANDLE);
    EXPECT_NO_THROW(WriteRegistryString(h.so, "RVN", "Value", "new"));
    EXPECT_EQ(ReadRegistryString(h.so, "RVN", "Value", "default"), "new");
}

TEST_F(RegistryStoreTest, AValueOfAnotherTypeIsNotAString) {
    const std::vector<std::uint8_t> ten{10, 0, 0, 0};
    StoreRaw("Count", REG_DWORD, ten);
    try {
        ReadRegistryString(h.so, "RVN", "Count", "default");
        FAIL() << "nothing was raised";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), -2147219500);
        EXPECT_EQ(e.description(), "Registry data not a string");
    }
    EXPECT_EQ(scripted->openHandles(), 0u);
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(RegistryStoreTest, ADamagedHiveRaisesAndStaysAsItWas) {
    WriteRegistryString(h.so, "RVN", "Value", "stored");
    const std::string damaged = ReadWhole(h.hiveFile()) + "garbage\n";
    std::ofstream(h.hiveFile(), std::ios::binary | std::ios::trunc) << damaged;

    try {
        ReadRegistryString(h.so, "RVN", "Value", "default");
        ADD_FAILURE() << "reading raised nothing";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), -2147219504 + ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(e.description(), "Could not open registry section");
    }
    try {
        WriteRegistryString(h.so, "RVN", "Value", "new");
        ADD_FAILURE() << "writing raised nothing";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), -2147219504 + ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(e.description(), "Could not open/create registry section");
    }
    EXPECT_EQ(ReadWhole(h.hiveFile()), damaged);
    EXPECT_EQ(scripted->openHandles(), 0u);
}

TEST_F(RegistryStoreTest, WithoutARegistryTheObjectIsNotSet) {
    h.so.registry.reset();
    try {
        ReadRegistryString(h.so, "RVN", "Value", "default");
        FAIL() << "nothing was raised";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), errnum::ObjectNotSet);
    }
}

}  // namespace
}  // namespace pw
