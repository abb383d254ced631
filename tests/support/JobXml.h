// A job file for the processing executable, written as the add-in writes it, for tests that hand it
// a job of their own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::test {

// One "ConvertFile" entry; the format is text so that a test can give one no reader takes.
struct JobEntry {
    std::string source;
    std::string destination;  // without extension
    std::string attachmentFolder = {};
    std::string format = "17";
    std::optional<std::string> subject = {};  // after the four values, as a merge writes it
};

// Writes the job into the file as the add-in does: no declaration, no whitespace, each entry's four
// values in order, "PDFFilePath" last when given, and a value XML cannot hold as it is escaped
// (PutJobText).
void WriteJob(const std::filesystem::path& file, const std::vector<JobEntry>& entries,
              const std::optional<std::string>& pdfFilePath = std::nullopt);

}  // namespace pw::test
