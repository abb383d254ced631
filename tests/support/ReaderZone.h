// Time zones a test reads mail in, as TZ values that need no zone database; set them with ScopedEnv.
#pragma once

namespace pw::test {

// Where the fixtures' reader, Anna Berg, lives: UTC+1, summer time from the last Sunday of March.
constexpr const char* kBerlinZone = "CET-1CEST,M3.5.0,M10.5.0/3";
// UTC-5, summer time from the second Sunday of March to the first Sunday of November.
constexpr const char* kNewYorkZone = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace pw::test
