// The one error type of the project: number, description and source, like the platform's error object.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pw {

class Err : public std::runtime_error {
public:
    Err(std::int32_t number, std::string description, std::string source = {});

    std::int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const std::string& source() const noexcept { return source_; }

private:
    std::int32_t number_;
    std::string description_;
    std::string source_;
};

// Error numbers raised by the stand-in platform, named after what the original platform raises.
namespace errnum {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t BadFileName = 52;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t BadFileMode = 54;
inline constexpr std::int32_t DeviceIO = 57;
inline constexpr std::int32_t FileAlreadyExists = 58;
inline constexpr std::int32_t DiskFull = 61;
inline constexpr std::int32_t InputPastEnd = 62;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t PathFileAccess = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectNotSet = 91;
inline constexpr std::int32_t ObjectRequired = 424;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t ObjectDoesNotSupport = 438;
inline constexpr std::int32_t Automation = 440;
inline constexpr std::int32_t KeyAlreadyExists = 457;
inline constexpr std::int32_t ElementNotFound = 32811;
inline constexpr std::int32_t Unknown = -2147467259;  // E_FAIL
}  // namespace errnum

// Raised where code would use an object reference that is empty.
Err ObjectNotSet(std::string what = {});

// Inside a catch block: the exception in flight as an Err. Our own Err passes unchanged,
// other standard exceptions keep their message, anything else becomes an unknown error.
Err CaughtErr() noexcept;

}  // namespace pw
