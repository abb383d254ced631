#include "addin/AboutForm.h"

#include <cstdint>
#include <vector>

#include "addin/AppVersion.h"
#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Unicode.h"
#include "platform/files/PathStyle.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

using forms::ControlKind;
using namespace registry;

constexpr const char* kSysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kSysInfoPathValue = "PATH";
constexpr const char* kSharedToolsKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kSharedToolsValue = "MSINFO";
constexpr const char* kSysInfoProgram = "MSINFO32.EXE";
// As many characters as the tool's lookup ever reads.
constexpr DWORD kValueBufferBytes = 1024 * sizeof(char16_t);

// Closes the key on every way out of the lookup.
class OpenKey {
public:
    OpenKey(Registry& reg, HKEY key) : reg_(reg), key_(key) {}
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    // Nothing is left to read from a key that will not close; its result is dropped on purpose.
    ~OpenKey() { (void)reg_.RegCloseKey(key_); }
    HKEY get() const { return key_; }

private:
    Registry& reg_;
    HKEY key_;
};

bool FileExists(SharedObjects& so, const std::string& path) {
    FileModule::Initialize(so);
    return Fso(so).FileExists(path);
}

}  // namespace

AboutForm::AboutForm(SharedObjects& so) : Form(so.forms, "fAbout"), so_(so) {
    Caption = "About";
    Width = kClientWidth;
    Height = kClientHeight;
    add("Picture1", ControlKind::PictureBox).Move(0, -120, 2700, 5550);
    auto& product = add("Label1", ControlKind::Label);
    product.Move(2880, 120, 2655, 255);
    product.Caption = "PDF/XPS Parchwise";
    auto& build = add("lblBuild", ControlKind::Label);
    build.Move(2880, 1200, 2535, 255);
    build.Caption = "Build";
    auto& sysInfo = add("cmdSystemInfo", ControlKind::Button);
    sysInfo.Move(4920, 3120, 1335, 375);
    sysInfo.Caption = "System Info";
    sysInfo.OnClick = [this] { StartSysInfo(); };
    auto& ok = add("cmdOK", ControlKind::Button);
    ok.Move(4920, 2640, 1335, 375);
    ok.Caption = "OK";
    ok.OnClick = [this] { Unload(); };
}

void AboutForm::Form_Load() { control("lblBuild").Caption = "Build " + GetAppVersion(so_); }

void AboutForm::StartSysInfo() {
    // Whatever fails, finding the tool or starting it, ends in the one message.
    const bool started = IgnoreErr("start the system-information tool", [&] {
                             const std::string path = SysInfoPath();
                             if (path.empty()) return false;
                             if (!so_.programLauncher) throw ObjectNotSet("programLauncher");
                             so_.programLauncher->Spawn(path, {});
                             return true;
                         }).value_or(false);
    if (!started) so_.forms.MsgBox(kSysInfoUnavailable, forms::vbOKOnly);
}

std::string AboutForm::SysInfoPath() {
    // A path that is no text or names no file is no reason to skip the other place the tool is listed.
    std::string path;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, kSysInfoKey, kSysInfoPathValue, path) && !path.empty() &&
        FileExists(so_, path))
        return path;
    std::string folder;
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, kSharedToolsKey, kSharedToolsValue, folder) || folder.empty()) return {};
    path = files::PathJoin(StripTrailingSlash(folder), kSysInfoProgram);
    return FileExists(so_, path) ? path : std::string();
}

bool AboutForm::GetKeyValue(HKEY KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                            std::string& KeyVal) noexcept {
    const auto notRead = [&] {
        KeyVal.clear();
        return false;
    };
    try {
        if (!so_.registry) return notRead();
        Registry& reg = *so_.registry;
        HKEY opened{};
        // Reading is all the lookup does, and all a user without administrator rights may do here.
        if (reg.RegOpenKeyExW(KeyRoot, KeyName, 0, KEY_READ, &opened) != ERROR_SUCCESS) return notRead();
        OpenKey key(reg, opened);
        std::vector<std::uint8_t> buffer(kValueBufferBytes, 0);
        DWORD type = REG_NONE;
        DWORD size = kValueBufferBytes;
        if (reg.RegQueryValueExW(key.get(), SubKeyRef, nullptr, &type, buffer.data(), &size) != ERROR_SUCCESS)
            return notRead();
        if (type == REG_SZ) {
            std::u16string text = Utf16FromLeBytes(buffer.data(), size);
            if (!text.empty() && text.back() == u'\0') text.pop_back();
            KeyVal = Utf16ToUtf8(text);
        } else if (type == REG_DWORD && size >= 4) {
            std::uint32_t number = 0;
            for (int i = 3; i >= 0; --i) number = number << 8 | buffer[static_cast<std::size_t>(i)];
            KeyVal = std::to_string(number);
        }
        return true;
    } catch (...) {
        return notRead();
    }
}

}  // namespace pw
