// modScriptingDic: the text-compare dictionary, its sort, and the script host's shell object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/scripting/Dictionary.h"
#include "platform/scripting/WshShell.h"
#include "shared/SharedObjects.h"

namespace pw::Scripting {

// A new, empty dictionary whose keys match without regard to case, or nothing (reported).
std::shared_ptr<scripting::Dictionary> Initialize(SharedObjects& so);

// Sort columns.
inline constexpr std::int16_t kSortByKey = 1;
inline constexpr std::int16_t kSortByItem = 2;

// A new dictionary with the pairs ordered by key or item (case-insensitive text order), the source
// then emptied; a dictionary of fewer than two pairs comes back itself. With date keys, each key is
// a weekday abbreviation and a date, and is rewritten from the date. On an error (reported) the
// result is nothing and the source is left as it was.
std::shared_ptr<scripting::Dictionary> Sort(SharedObjects& so, const std::shared_ptr<scripting::Dictionary>& source,
                                            std::int16_t column, bool dateKeys);

// The script host's shell object, or nothing; never reports.
std::shared_ptr<scripting::WshShell> GetWS(SharedObjects& so);

}  // namespace pw::Scripting
