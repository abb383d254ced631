#include "platform/office/WordErrors.h"

#include <cerrno>
#include <cstring>

namespace pw::word {

namespace {
constexpr const char* kSource = "Microsoft Word";

struct Row {
    WordStep step;
    int errnoValue;  // 0 matches any
    std::int32_t number;
    const char* description;
};

// First matching row wins.
constexpr Row kTable[] = {
    {WordStep::Start, 0, errnum::CannotCreateObject, "ActiveX component can't create object"},
    {WordStep::Open, ENAMETOOLONG, wderr::StringTooLong, "String is longer than 255 characters"},
    {WordStep::Save, ENAMETOOLONG, wderr::StringTooLong, "String is longer than 255 characters"},
    // Said as it is: a save that fails for want of room is no missing PDF writer.
    {WordStep::Save, ENOSPC, errnum::DiskFull, "Disk full"},
    {WordStep::Save, EDQUOT, errnum::DiskFull, "Disk full"},
    {WordStep::Open, ENOENT, wderr::FileNotFound, "This file could not be found."},
    {WordStep::Open, ENOTDIR, wderr::FileNotFound, "This file could not be found."},
    {WordStep::Open, 0, wderr::CommandFailed, "Command failed"},
    {WordStep::Save, 0, wderr::CommandFailed, "Command failed"},
};
}  // namespace

Err WordErrFromErrno(WordStep step, int errnoValue, const std::string& what) {
    for (const Row& row : kTable) {
        if (row.step != step || (row.errnoValue != 0 && row.errnoValue != errnoValue)) continue;
        std::string description = row.description;
        if (!what.empty() || errnoValue != 0) {
            description += " (" + what;
            if (errnoValue != 0) description += (what.empty() ? "" : ": ") + std::string(std::strerror(errnoValue));
            description += ")";
        }
        return Err(row.number, description, kSource);
    }
    return Err(wderr::CommandFailed, "Command failed", kSource);
}

Err CommandFailed(const std::string& detail) {
    return Err(wderr::CommandFailed, detail.empty() ? "Command failed" : "Command failed (" + detail + ")", kSource);
}

Err Disconnected(const std::string& detail) {
    std::string description = "Automation error: The object invoked has disconnected from its clients.";
    if (!detail.empty()) description += " (" + detail + ")";
    return Err(wderr::Disconnected, description, kSource);
}

Err NoSuchMember(int index) {
    return Err(wderr::NoSuchMember,
               "The requested member of the collection does not exist. (" + std::to_string(index) + ")", kSource);
}

}  // namespace pw::word
