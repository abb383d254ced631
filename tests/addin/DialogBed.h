// The add-in's shared objects for the dialogs' tests: the test bed with a registry hive in a fresh
// profile behind a scripted seam, and the settings object read from it as the add-in's start reads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Unicode.h"
#include "platform/registry/FileRegistry.h"
#include "shared/RegistryStore.h"
#include "shared/Settings.h"
#include "tests/support/ScriptedRegistry.h"
#include "tests/support/SharedBed.h"

namespace pw::test {

struct DialogBed : SharedBed {
    DialogBed() {
        so.registry = reg;
        StartSettings();
    }

    // A fresh settings object read from the registry, as at the add-in's start.
    void StartSettings() {
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->ReadSettings();
    }

    void Store(const std::string& valueName, const std::string& text) {
        WriteRegistryString(so, "RVN", valueName, text);
    }
    std::string Stored(const std::string& valueName) { return ReadRegistryString(so, "RVN", valueName, "(missing)"); }
    bool nothingStored() const { return !std::filesystem::exists(registry::HiveFile(profile.path())); }

    // Sets a value of a machine-wide key directly in the hive, as an installer would.
    void SetMachineValue(const std::string& key, const std::string& name, registry::DWORD type,
                         std::vector<std::uint8_t> data) {
        registry::HKEY opened{};
        ASSERT_EQ(hive->RegCreateKeyW(registry::HKEY_LOCAL_MACHINE, key, &opened), registry::ERROR_SUCCESS);
        ASSERT_EQ(hive->RegSetValueExW(opened, name, 0, type, data.data(), static_cast<registry::DWORD>(data.size())),
                  registry::ERROR_SUCCESS);
        ASSERT_EQ(hive->RegCloseKey(opened), registry::ERROR_SUCCESS);
    }
    void SetMachineText(const std::string& key, const std::string& name, const std::string& text) {
        SetMachineValue(key, name, registry::REG_SZ, Utf16LeBytes(Utf8ToUtf16(text)));
    }

    ScopedTempDir profile;
    std::shared_ptr<registry::Registry> hive = registry::MakeFileRegistry(profile.path());
    std::shared_ptr<ScriptedRegistry> reg = std::make_shared<ScriptedRegistry>(hive);
};

}  // namespace pw::test
