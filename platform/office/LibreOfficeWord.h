// Stands in for Word automation with LibreOffice, headless, driven through its UNO API.
// One office process per Application, started on first use on a profile of its own; see Word.h.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/com/Activation.h"
#include "platform/core/StepTimes.h"
#include "platform/office/Word.h"

namespace pw::office {

struct LibreOfficeOptions {
    // The run's own temporary folder; each Application makes its folder inside it. Empty for the
    // system's temporary folder.
    std::filesystem::path tempFolder;
    // The office program; empty for the installed one.
    std::string program;
    std::string ghostscript = "gs";
    // The library of this layer's steps that run inside the office; empty for the one beside the
    // running program.
    std::filesystem::path stepsLibrary;
    // Starting includes the one restart a fresh profile asks for.
    std::chrono::milliseconds startTimeLimit = std::chrono::seconds(60);
    // Any single call into the office; past it the office is ended and the call raises.
    std::chrono::milliseconds callTimeLimit = std::chrono::minutes(3);
    // Where each call into the office and each publishing of a document is noted; nowhere when empty.
    std::shared_ptr<StepTimes> stepTimes;
};

// Raises error 429 when the office program or the steps library is not there.
std::shared_ptr<word::Application> MakeLibreOfficeWord(const LibreOfficeOptions& options);

// Makes "Word.Application" and its versioned ProgIDs create a new Application each.
void RegisterLibreOfficeWord(com::Activation& activation, const LibreOfficeOptions& options);

}  // namespace pw::office
