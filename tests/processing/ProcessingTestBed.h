// The processing executable's run for a test: its shared objects, a scripted Word, a recorded end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry/FileRegistry.h"
#include "processing/MainDocumentProcess.h"
#include "processing/ProcessRun.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedWord.h"
#include "tests/support/SharedTestBed.h"

namespace pw::test {

// Word is `word`; the registry lies in `profile`; the temporary folder is `temp` (from the shared bed)
// and `out` is a folder outside it. Ending the process is counted in `ended`.
struct ProcessingTestBed : SharedTestBed {
    ProcessingTestBed() : SharedTestBed(ProcessingIdentity()) {
        word.RegisterWith(activation);
        so.registry = registry::MakeFileRegistry(profile.path());
        so.subErrorHook = subErrorHook;
        so.Terminate = [this] { pw::Terminate(run); };
        run.endProcess = [this] { ++ended; };
    }

    // The item HTML Outlook leaves in the temporary folder: the page and its picture folder.
    std::string PlaceMail(const std::filesystem::path& folder, const std::string& base) const {
        const auto html = folder / (base + ".htm");
        std::filesystem::create_directories(folder / (base + "_files"));
        WriteAll(folder / (base + "_files") / "image001.png", "png");
        WriteAll(html, "<html><body><img src=\"" + base + "_files/image001.png\"></body></html>");
        return html.string();
    }

    bool Exists(const std::filesystem::path& path) const { return std::filesystem::exists(path); }

    ScopedTempDir profile;
    ScopedTempDir out;
    ScriptedWord word;
    ProcessRun run{so};
    int ended = 0;
};

}  // namespace pw::test
