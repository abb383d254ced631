// Turns a PDF the office wrote into XPS, which the office cannot write, through Ghostscript.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace pw::office {

struct XpsWriterOptions {
    std::string ghostscript = "gs";
    std::chrono::milliseconds timeLimit = std::chrono::minutes(2);
    std::filesystem::path log;  // Ghostscript's messages; the null device when empty
};

// Raises error 4198 when Ghostscript cannot be started, fails, runs past its time or writes no XPS package.
void WriteXps(const std::filesystem::path& pdf, const std::filesystem::path& xps, const XpsWriterOptions& options);

}  // namespace pw::office
