// The errors Word raises to its callers, and the one table that turns a system failure into them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Err.h"

namespace pw::word {

namespace wderr {
inline constexpr std::int32_t CommandFailed = 4198;
inline constexpr std::int32_t FileNotFound = 5174;
inline constexpr std::int32_t NoSuchMember = 5941;
inline constexpr std::int32_t StringTooLong = 9105;
// What a caller gets from an instance that has gone away (RPC_E_DISCONNECTED).
inline constexpr std::int32_t Disconnected = -2147417848;
}  // namespace wderr

// What the failing call was doing, since the same errno means different things to Word.
enum class WordStep { Start, Open, Save };

// Error 429 on start, 9105 for a name the file system refuses as too long, 61 for a save that finds
// no room, 5174 for a missing file to open, 4198 for anything else. `what` names the file or the call.
Err WordErrFromErrno(WordStep step, int errnoValue, const std::string& what);

Err CommandFailed(const std::string& detail);
Err Disconnected(const std::string& detail);
// A collection index outside 1..Count.
Err NoSuchMember(int index);

}  // namespace pw::word
