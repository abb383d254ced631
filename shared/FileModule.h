// FileModule: the file-system object, the temporary folder, whole text files and random numbers.
#pragma once

#include <cstdint>
#include <string>

#include "shared/SharedObjects.h"

namespace pw {

namespace FileModule {
// Makes so.objFSO available; reports (once per run) when no file-system object can be made.
void Initialize(SharedObjects& so);
}  // namespace FileModule

// n with lower <= n <= upper - 1, drawn from `random` (so.random).
std::int32_t RandomNumber(Random& random, std::int32_t lower, std::int32_t upper);
std::int32_t RandomNumber(SharedObjects& so, std::int32_t lower, std::int32_t upper);

// The temporary folder; without a trailing separator when the file-system object gives it, with one
// when it falls back to GetTempPathA. Callers strip it before appending their own.
std::string TemporaryPath(SharedObjects& so);

// Writes the text to the path (a new file in the temporary folder when the path is empty) and gives
// the path written, or the empty text (reported) when it failed. The old file at the path is replaced
// only once the new text is completely written.
std::string SaveFile(SharedObjects& so, const std::string& path, const std::string& text);

// The whole text of the file; the empty text for a missing, unopenable or empty file.
std::string ReadFile(SharedObjects& so, const std::string& path);

}  // namespace pw
