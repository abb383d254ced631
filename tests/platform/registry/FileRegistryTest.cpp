/*
 * Tests the file-backed registry that MakeFileRegistry builds over a profile directory, where keys
 * and values live in a registry-editor text file (registry.reg) with a lock file beside it, behind
 * Win32-style calls. Most tests write through one registry and read through a Fresh one, so every
 * result has to come from the file rather than from memory. On damaged, too-deep or unwritable
 * hives the calls report an error and the file must stay byte for byte as it was, with no files
 * left beyond the hive and its lock.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/Unicode.h"
#include "platform/registry/FileRegistry.h"
#include "platform/registry/Hive.h"
#include "tests/support/CaseName.h"
#include "tests/support/FailingDiskWrites.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::registry {
namespace {

// The key path Set and Get use unless given another.
constexpr const char* kAppKey = "Software\\Brackwater\\RVN";

// REG_SZ data as UTF-16LE bytes with no terminating NUL: "-1" becomes 4 bytes, as the size test
// below expects.
std::vector<std::uint8_t> SzBytes(std::string_view text) { return Utf16LeBytes(Utf8ToUtf16(text)); }

// Reads the whole file as raw bytes, for comparing the hive text exactly.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The outcome of a Get: the first failing status, or ERROR_SUCCESS with the value's type and
// bytes.
struct Stored {
    LSTATUS result;
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

class FileRegistryTest : public testing::Test {
protected:
    // Each call goes through a registry of its own, as a separate process would.
    std::unique_ptr<Registry> Fresh() const { return MakeFileRegistry(profile.path()); }

    // Creates or opens the key, writes one value and closes it; returns the create status if that
    // failed, else the set status, while a failed close shows only as a test failure.
    LSTATUS Set(Registry& reg, const std::string& name, DWORD type, const std::vector<std::uint8_t>& data) const {
        HKEY key{};
        if (const LSTATUS r = reg.RegCreateKeyW(HKEY_CURRENT_USER, kAppKey, &key); r != ERROR_SUCCESS) return r;
        const LSTATUS r = reg.RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
        EXPECT_EQ(reg.RegCloseKey(key), ERROR_SUCCESS);
        return r;
    }

    // Reads in two steps: a query with no buffer to learn the type and size, then a second query
    // into a buffer of that size. If the key does not open, its status comes back with no data.
    Stored Get(Registry& reg, const std::string& name, const char* subKey = kAppKey) const {
        HKEY key{};
        if (const LSTATUS r = reg.RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key); r != ERROR_SUCCESS)
            return {r, REG_NONE, {}};
        Stored stored{ERROR_SUCCESS, REG_NONE, {}};
        DWORD size = 0;
        stored.result = reg.RegQueryValueExW(key, name, nullptr, &stored.type, nullptr, &size);
        if (stored.result == ERROR_SUCCESS) {
            stored.data.resize(size);
            stored.result = reg.RegQueryValueExW(key, name, nullptr, nullptr, stored.data.data(), &size);
        }
        EXPECT_EQ(reg.RegCloseKey(key), ERROR_SUCCESS);
        return stored;
    }

    // The hive file's path inside the profile directory.
    std::filesystem::path hiveFile() const { return HiveFile(profile.path()); }

    test::ScopedTempDir profile;
};

struct RoundTripCase {
    const char* name;
    DWORD type;
    std::vector<std::uint8_t> data;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public FileRegistryTest, public testing::WithParamInterface<RoundTripCase> {};

// Written by one registry and read back by another, so the bytes must survive the text format of
// the file.
TEST_P(RoundTripTest, AValueReadsBackByteForByteFromTheFile) {
    const auto& c = GetParam();
    ASSERT_EQ(Set(*Fresh(), "Value", c.type, c.data), ERROR_SUCCESS);
    const Stored stored = Get(*Fresh(), "Value");
    ASSERT_EQ(stored.result, ERROR_SUCCESS);
    EXPECT_EQ(stored.type, c.type);
    EXPECT_EQ(stored.data, c.data);
    // The file stays a registry file a person can read.
    EXPECT_EQ(ReadFile(hiveFile()).rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
}

// Covers empty data, text needing escapes (backslash, quote, tab, CRLF), a trailing NUL character,
// an odd byte count and a lone surrogate that are not valid UTF-16 text, a DWORD with its high bit
// set, and binary bytes including 0x00 and 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTripTest,
    testing::Values(RoundTripCase{"Empty", REG_SZ, {}},
                    RoundTripCase{"MinusOne", REG_SZ, SzBytes("-1")},
                    RoundTripCase{"NonAscii", REG_SZ, SzBytes("Grüße, naïve café – 日本語 😀")},
                    RoundTripCase{"TabAndCrLf", REG_SZ, SzBytes("\\\\Mailbox\\Inbox\t0\tC:\\Out\r\n\\\\B\t-1\r\n")},
                    RoundTripCase{"BackslashAndQuote", REG_SZ, SzBytes("C:\\Export\\\"quoted\"\\")},
                    RoundTripCase{"TerminatingNul", REG_SZ, SzBytes(std::string("abc\0", 4))},
                    RoundTripCase{"OddByteCount", REG_SZ, {0x41, 0x00, 0x42}},
                    RoundTripCase{"LoneSurrogate", REG_SZ, {0x00, 0xD8, 0x41, 0x00}},
                    RoundTripCase{"Dword", REG_DWORD, {0x0a, 0x00, 0x00, 0x80}},
                    RoundTripCase{"Binary", REG_BINARY, {0x00, 0xff, 0x7f}}),
    ::pw::test::CaseName());

// No file at all, a missing value in an existing key, and a missing key each give
// ERROR_FILE_NOT_FOUND.
TEST_F(FileRegistryTest, MissingFileKeyOrValueIsFileNotFound) {
    EXPECT_EQ(Get(*Fresh(), "PaperSize").result, ERROR_FILE_NOT_FOUND);  // no file at all
    ASSERT_EQ(Set(*Fresh(), "Orientation", REG_SZ, SzBytes("1")), ERROR_SUCCESS);
    EXPECT_EQ(Get(*Fresh(), "PaperSize").result, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Get(*Fresh(), "Orientation", "Software\\Brackwater\\Other").result, ERROR_FILE_NOT_FOUND);
}

// A second write through a differently cased key path and value name replaces the value, while the
// file keeps the spelling first stored.
TEST_F(FileRegistryTest, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    auto reg = Fresh();
    ASSERT_EQ(Set(*reg, "PaperSize", REG_SZ, SzBytes("7")), ERROR_SUCCESS);
    HKEY key{};
    ASSERT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, "SOFTWARE\\brackwater\\rvn", &key), ERROR_SUCCESS);
    const auto data = SzBytes("9");
    // Size 2 is the two bytes of "9" in UTF-16LE.
    ASSERT_EQ(reg->RegSetValueExW(key, "PAPERSIZE", 0, REG_SZ, data.data(), 2), ERROR_SUCCESS);
    ASSERT_EQ(reg->RegCloseKey(key), ERROR_SUCCESS);
    ASSERT_EQ(Set(*reg, "Grüße", REG_SZ, SzBytes("x")), ERROR_SUCCESS);

    EXPECT_EQ(Get(*Fresh(), "papersize", "software\\BRACKWATER\\Rvn").data, data);
    // Matching folds one letter to one letter, so Ü matches ü but SS does not match ß.
    EXPECT_EQ(Get(*Fresh(), "GRÜSSE").result, ERROR_FILE_NOT_FOUND);  // ß has no one-letter capital
    EXPECT_EQ(Get(*Fresh(), "GRÜßE").result, ERROR_SUCCESS);
    // Each parent key gets its own section, values follow in the order first written, and every
    // section ends with a blank line.
    EXPECT_EQ(ReadFile(hiveFile()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Brackwater]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Brackwater\\RVN]\n"
              "\"PaperSize\"=\"9\"\n"
              "\"Grüße\"=\"x\"\n"
              "\n");
}

// Asking with no buffer gives the size, 4 bytes for "-1"; a buffer of 3 gives ERROR_MORE_DATA and
// sets size to the 4 needed; a buffer with no size pointer gives ERROR_INVALID_PARAMETER.
TEST_F(FileRegistryTest, QueryGivesSizesAndRefusesAShortBuffer) {
    auto reg = Fresh();
    ASSERT_EQ(Set(*reg, "PaperSize", REG_SZ, SzBytes("-1")), ERROR_SUCCESS);
    HKEY key{};
    ASSERT_EQ(reg->RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(reg->RegQueryValueExW(key, "PaperSize", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);  // two UTF-16 characters, no NUL

    std::uint8_t buffer[8] = {};
    size = 3;
    EXPECT_EQ(reg->RegQueryValueExW(key, "PaperSize", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(reg->RegQueryValueExW(key, "PaperSize", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(reg->RegCloseKey(key), ERROR_SUCCESS);
}

// A KEY_READ handle cannot write; a handle closes once, after which it is invalid for any call;
// closing the predefined root still succeeds.
TEST_F(FileRegistryTest, HandlesFollowTheirAccessAndCloseOnce) {
    auto reg = Fresh();
    ASSERT_EQ(Set(*reg, "A", REG_SZ, SzBytes("1")), ERROR_SUCCESS);
    HKEY readOnly{};
    ASSERT_EQ(reg->RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    const auto data = SzBytes("2");
    EXPECT_EQ(reg->RegSetValueExW(readOnly, "A", 0, REG_SZ, data.data(), 2), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg->RegCloseKey(readOnly), ERROR_SUCCESS);
    EXPECT_EQ(reg->RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
    EXPECT_EQ(reg->RegSetValueExW(readOnly, "A", 0, REG_SZ, data.data(), 2), ERROR_INVALID_HANDLE);
    EXPECT_EQ(reg->RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    HKEY key{};
    // In the literal "\\\\" is two backslashes, which leaves an empty key name between them, and a
    // key name holding a line break is refused too.
    EXPECT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, "Software\\\\Twice", &key), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, "Software\\Line\nBreak", &key), ERROR_INVALID_PARAMETER);
    // None of the refused writes changed the value.
    EXPECT_EQ(Get(*Fresh(), "A").data, SzBytes("1"));
}

// A handle opened before another registry's write still reads the newer value, so queries go back
// to the file rather than to what was read at open.
TEST_F(FileRegistryTest, AnOpenKeySeesWhatAnotherWriterStoredSince) {
    auto reader = Fresh();
    ASSERT_EQ(Set(*Fresh(), "A", REG_SZ, SzBytes("old")), ERROR_SUCCESS);
    HKEY key{};
    ASSERT_EQ(reader->RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    ASSERT_EQ(Set(*Fresh(), "A", REG_SZ, SzBytes("new")), ERROR_SUCCESS);
    std::uint8_t buffer[16];
    DWORD size = sizeof buffer;
    ASSERT_EQ(reader->RegQueryValueExW(key, "A", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + size), SzBytes("new"));
    EXPECT_EQ(reader->RegCloseKey(key), ERROR_SUCCESS);
}

// The key line nests 100000 levels; both reading and writing refuse the hive with
// ERROR_REGISTRY_CORRUPT and the file is not rewritten.
TEST_F(FileRegistryTest, AHiveHoldingAKeyTooDeepIsRefusedAndLeftAsItWas) {
    std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER";
    for (int i = 0; i < 100000; ++i) text += "\\k";
    text += "]\n";
    std::ofstream(hiveFile(), std::ios::binary) << text;

    auto reg = Fresh();
    EXPECT_EQ(Get(*reg, "PaperSize").result, ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(Set(*reg, "PaperSize", REG_SZ, SzBytes("7")), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(ReadFile(hiveFile()), text);
}

// "Software" plus kMaxKeyDepth - 1 more levels makes a key exactly kMaxKeyDepth deep: with a limit
// of 4 the path is Software\k\k\k. That key may be made, but one more level is refused.
TEST_F(FileRegistryTest, NoKeyIsMadeDeeperThanTheHiveMayHold) {
    auto reg = Fresh();
    std::string path = "Software";
    for (std::size_t depth = 1; depth < kMaxKeyDepth; ++depth) path += "\\k";
    HKEY key{};
    ASSERT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
    // One more level below the deepest key, through its handle or from the root, is refused.
    HKEY deeper{};
    EXPECT_EQ(reg->RegCreateKeyW(key, "more", &deeper), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, path + "\\more", &deeper), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(reg->RegCloseKey(key), ERROR_SUCCESS);
    // The hive stays readable.
    EXPECT_EQ(Get(*Fresh(), "none", path.c_str()).result, ERROR_FILE_NOT_FOUND);
}

// A value line with an unclosed quote is appended; every call that reads the hive then fails with
// ERROR_REGISTRY_CORRUPT, even through a handle opened before the damage, while closing that
// handle succeeds.
TEST_F(FileRegistryTest, ADamagedFileIsReportedAndLeftAsItWas) {
    auto reg = Fresh();
    ASSERT_EQ(Set(*reg, "A", REG_SZ, SzBytes("1")), ERROR_SUCCESS);
    HKEY key{};
    ASSERT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, kAppKey, &key), ERROR_SUCCESS);

    const std::string damaged = ReadFile(hiveFile()) + "\"B\"=\"unclosed\n";
    std::ofstream(hiveFile(), std::ios::binary | std::ios::trunc) << damaged;
    // The write time shows the file was not rewritten even with the same bytes.
    const auto before = std::filesystem::last_write_time(hiveFile());

    const auto data = SzBytes("2");
    EXPECT_EQ(reg->RegSetValueExW(key, "A", 0, REG_SZ, data.data(), 2), ERROR_REGISTRY_CORRUPT);
    DWORD size = 0;
    EXPECT_EQ(reg->RegQueryValueExW(key, "A", nullptr, nullptr, nullptr, &size), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(reg->RegCloseKey(key), ERROR_SUCCESS);
    HKEY other{};
    EXPECT_EQ(reg->RegCreateKeyW(HKEY_CURRENT_USER, "Software\\Other", &other), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(reg->RegOpenKeyExW(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &other), ERROR_REGISTRY_CORRUPT);

    EXPECT_EQ(ReadFile(hiveFile()), damaged);
    EXPECT_EQ(std::filesystem::last_write_time(hiveFile()), before);
    EXPECT_EQ(test::FilesIn(profile.path()), (std::set<std::string>{"registry.reg", "registry.reg.lock"}));
}

// FailingDiskWrites makes write calls fail with ENOSPC; the set reports ERROR_DISK_FULL, the old
// value stays readable, and no partial file is left.
TEST_F(FileRegistryTest, AFullDiskLeavesTheHiveAsItWasAndSaysSo) {
    auto reg = Fresh();
    ASSERT_EQ(Set(*reg, "A", REG_SZ, SzBytes("1")), ERROR_SUCCESS);
    const std::string before = ReadFile(hiveFile());
    test::FailingDiskWrites full(test::FailingDiskWrites::Call::Write, 1, ENOSPC);
    auto onFullDisk = MakeFileRegistry(profile.path(), full);

    EXPECT_EQ(Set(*onFullDisk, "A", REG_SZ, SzBytes("2")), ERROR_DISK_FULL);

    EXPECT_EQ(ReadFile(hiveFile()), before);
    EXPECT_EQ(Get(*reg, "A").data, SzBytes("1"));
    EXPECT_EQ(test::FilesIn(profile.path()), (std::set<std::string>{"registry.reg", "registry.reg.lock"}));
}

// The hive path is a symbolic link to a file that does not exist yet; writing creates the target,
// the link stays a link, and the target's directory gets only the hive file.
TEST_F(FileRegistryTest, AHiveThatIsALinkIsWrittenThroughAndTheLinkStays) {
    const test::ScopedTempDir elsewhere;
    std::filesystem::create_symlink(elsewhere.path() / "registry.reg", hiveFile());

    EXPECT_EQ(Set(*Fresh(), "A", REG_SZ, SzBytes("1")), ERROR_SUCCESS);

    EXPECT_TRUE(std::filesystem::is_symlink(hiveFile()));
    EXPECT_EQ(Get(*Fresh(), "A").data, SzBytes("1"));
    EXPECT_EQ(test::FilesIn(elsewhere.path()), std::set<std::string>{"registry.reg"});
}

// Runs in a forked child: many separate writes of this writer's own values, each re-reading the file.
int WriteMany(const std::filesystem::path& profile, int writer, int writes) {
    // Each child opens its own registry, so writers share nothing but the file and its lock.
    auto reg = MakeFileRegistry(profile);
    int failures = 0;
    for (int i = 0; i < writes; ++i) {
        HKEY key{};
        if (reg->RegCreateKeyW(HKEY_CURRENT_USER, kAppKey, &key) != ERROR_SUCCESS) {
            ++failures;
            continue;
        }
        // Names and data are unique per writer and index, so the final check can find every single
        // write.
        const auto data = SzBytes("value " + std::to_string(writer) + "/" + std::to_string(i));
        const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
        if (reg->RegSetValueExW(key, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
            ++failures;
        if (reg->RegCloseKey(key) != ERROR_SUCCESS) ++failures;
    }
    return failures;
}

// A pipe serves as a start gate: each child blocks reading it until the parent closes the write
// end, when every read returns end of file and all writers start together.
TEST_F(FileRegistryTest, ProcessesWritingAtOnceKeepEachOthersValues) {
    constexpr int kWriters = 3;
    constexpr int kWrites = 60;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Wait until every writer exists, then all write at once.
            ::close(start[1]);
            char ignored;
            // Retries only a read interrupted by a signal.
            while (::read(start[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            ::_exit(WriteMany(profile.path(), writer, kWrites) == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Every child must exit normally with status 0, meaning all of its calls succeeded.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer failed, status " << status;
    }

    // All 180 values (3 writers times 60) must be present; a write lost to a concurrent rewrite
    // would make its Get fail.
    auto reg = Fresh();
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
            const Stored stored = Get(*reg, name);
            EXPECT_EQ(stored.result, ERROR_SUCCESS) << name;
            EXPECT_EQ(stored.data, SzBytes("value " + std::to_string(writer) + "/" + std::to_string(i))) << name;
        }
    }
    EXPECT_EQ(test::FilesIn(profile.path()), (std::set<std::string>{"registry.reg", "registry.reg.lock"}));
}

}  // namespace
}  // namespace pw::registry

namespace pw::registry {
namespace {

// Key-tree tests under HKEY_CLASSES_ROOT; every helper opens a Fresh registry, so each step goes
// through the file.
class FileRegistryTreeTest : public FileRegistryTest {
protected:
    // Creates the key path and, when a value is given, stores it as the key's default, the
    // empty-named value.
    void Make(const std::string& subKey, const std::string& value = {}) {
        auto reg = Fresh();
        HKEY key{};
        ASSERT_EQ(reg->RegCreateKeyW(HKEY_CLASSES_ROOT, subKey, &key), ERROR_SUCCESS);
        if (!value.empty()) {
            const auto data = SzBytes(value);
            ASSERT_EQ(reg->RegSetValueExW(key, "", 0, REG_SZ, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
        }
        reg->RegCloseKey(key);
    }

    // Enumerates from index 0 until a call does not succeed, collecting the direct subkey names.
    std::vector<std::string> SubKeys(const std::string& subKey) {
        auto reg = Fresh();
        HKEY key{};
        EXPECT_EQ(reg->RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key), ERROR_SUCCESS);
        std::vector<std::string> names;
        std::string name;
        for (DWORD i = 0; reg->RegEnumKeyExW(key, i, &name) == ERROR_SUCCESS; ++i) names.push_back(name);
        reg->RegCloseKey(key);
        return names;
    }

    // Reports whether the key opens for reading, closing it if so.
    bool Exists(const std::string& subKey) {
        auto reg = Fresh();
        HKEY key{};
        const bool found = reg->RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (found) reg->RegCloseKey(key);
        return found;
    }
};

// {B} is made first, through its own subkey, so it lists ahead of {A}; its InprocServer32 child is
// not listed.
TEST_F(FileRegistryTreeTest, SubkeysAreListedInTheOrderTheyWereMadeAndOnlyOneLevelDeep) {
    Make("CLSID\\{B}\\InprocServer32");
    Make("CLSID\\{A}");
    EXPECT_EQ(SubKeys("CLSID"), (std::vector<std::string>{"{B}", "{A}"}));
    auto reg = Fresh();
    std::string name = "unchanged";
    // The root has one subkey, so index 7 is past the end: ERROR_NO_MORE_ITEMS, with name left
    // unchanged.
    EXPECT_EQ(reg->RegEnumKeyExW(HKEY_CLASSES_ROOT, 7, &name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(name, "unchanged");
}

// Deleting ignores case and takes {A} with its subkey and value, but not {AB} although its name
// starts the same; a second delete finds nothing.
TEST_F(FileRegistryTreeTest, DeletingATreeTakesItsKeysAndValuesAndLeavesItsSiblings) {
    Make("CLSID\\{A}\\InprocServer32", "lib.so");
    Make("CLSID\\{AB}", "sibling whose name begins alike");
    auto reg = Fresh();
    EXPECT_EQ(reg->RegDeleteTreeW(HKEY_CLASSES_ROOT, "clsid\\{a}"), ERROR_SUCCESS);
    EXPECT_FALSE(Exists("CLSID\\{A}\\InprocServer32"));
    EXPECT_FALSE(Exists("CLSID\\{A}"));
    EXPECT_TRUE(Exists("CLSID\\{AB}"));
    EXPECT_EQ(reg->RegDeleteTreeW(HKEY_CLASSES_ROOT, "CLSID\\{A}"), ERROR_FILE_NOT_FOUND);
}

// With an empty subkey, RegDeleteTreeW removes everything below the open key but keeps the key
// itself.
TEST_F(FileRegistryTreeTest, AnEmptySubkeyEmptiesTheOpenKeyAndKeepsIt) {
    Make("Parchwise.Class\\Clsid", "{A}");
    auto reg = Fresh();
    HKEY key{};
    ASSERT_EQ(reg->RegOpenKeyExW(HKEY_CLASSES_ROOT, "Parchwise.Class", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(reg->RegDeleteTreeW(key, ""), ERROR_SUCCESS);
    reg->RegCloseKey(key);
    EXPECT_TRUE(Exists("Parchwise.Class"));
    EXPECT_EQ(SubKeys("Parchwise.Class"), std::vector<std::string>{});
}

}  // namespace
}  // namespace pw::registry
