// fAbout: the about box with the add-in's build, which starts the system-information tool where there is one.
#pragma once

#include <string>

#include "platform/forms/Form.h"
#include "platform/registry/Registry.h"
#include "shared/SharedObjects.h"

namespace pw {

inline constexpr const char* kSysInfoUnavailable = "System Information Is Unavailable At This Time";

// Shown modally: a new instance from the ribbon's help menu, one kept instance from the command bar.
class AboutForm final : public forms::Form {
public:
    static constexpr int kClientWidth = 6510;
    static constexpr int kClientHeight = 4470;

    explicit AboutForm(SharedObjects& so);

    // Starts the tool the machine's registry names, without waiting; otherwise tells the user it is
    // unavailable.
    void StartSysInfo();

    // Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot`, opened for reading only,
    // into `KeyVal`: text as it is stored, a 32-bit number as its decimal text; a value of another
    // type leaves `KeyVal` as it was. False, with `KeyVal` empty, when the key or value cannot be
    // read. Never raises.
    bool GetKeyValue(registry::HKEY KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) noexcept;

private:
    void Form_Load() override;
    // The tool's path, or the empty text when the registry names no existing tool.
    std::string SysInfoPath();

    SharedObjects& so_;
};

}  // namespace pw
