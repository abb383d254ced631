// The job file of a batch job: one "ConvertFile" entry per item, as the export engine hands it over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pw::bench {

struct JobEntry {
    std::filesystem::path source;
    std::filesystem::path destination;  // without extension
};

// Writes "<DocumentProcess>" with an entry per item in `format`, each with an empty attachment folder.
void WriteJobFile(const std::filesystem::path& file, const std::vector<JobEntry>& entries, std::int32_t format);

}  // namespace pw::bench
