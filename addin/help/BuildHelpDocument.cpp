// Builds the user guide at build time: its page made a PDF by the office, on a profile, home and
// temporary folder of the build's own, and put in place only when the office really wrote one.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/office/ChildProcess.h"
#include "platform/office/MoveIntoPlace.h"
#include "platform/office/OfficeWorkFolder.h"
#include "platform/office/ReadyProfile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pw::Err;
using pw::office::ChildProcess;
using pw::office::OfficeWorkFolder;

constexpr const char* kSource = "BuildHelpDocument";
// A page takes the office a second or two; a build machine busy with other work may take many times that.
constexpr auto kConversionLimit = 10min;
// An office on a profile it has not registered its extensions in asks once to be started again.
constexpr int kRestartRequested = 81;
constexpr int kStartAttempts = 3;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The office's --convert-to ends with 0 whether or not it wrote anything: the file is the only
// answer. A PDF begins with its header and ends with its end-of-file marker.
bool IsCompletePdf(const fs::path& file) {
    const std::string text = Contents(file);
    constexpr std::size_t kTail = 1024;
    const std::size_t tail = text.size() > kTail ? text.size() - kTail : 0;
    return text.starts_with("%PDF-") && text.find("%%EOF", tail) != std::string::npos;
}

// Runs the office's conversion of `page` into the folder's stage; its exit code.
int Convert(const OfficeWorkFolder& folder, const fs::path& program, const fs::path& page) {
    const std::vector<std::string> arguments = {
        "-env:UserInstallation=" + OfficeWorkFolder::FileUrl(folder.profile()),
        "--headless", "--invisible", "--norestore", "--nodefault", "--nolockcheck",
        // Writer's own HTML import: Writer/Web has no PDF export of the page as printed.
        "--infilter=HTML (StarWriter)", "--convert-to", "pdf:writer_pdf_Export",
        "--outdir", folder.stage().string(), page.string()};
    for (int attempt = 1;; ++attempt) {
        ChildProcess office(program.string(), arguments, folder.Environment(), folder.log());
        if (!office.WaitFor(kConversionLimit)) {
            office.Kill();
            folder.RemoveLeftoverPipes();
            throw Err(pw::errnum::Automation, "the office did not finish converting " + page.string(), kSource);
        }
        const int exitCode = office.ExitCode().value_or(-1);
        if (exitCode != kRestartRequested || attempt == kStartAttempts) return exitCode;
    }
}

void Build(const fs::path& page, const fs::path& pdf, const fs::path& workFolder) {
    const fs::path programDir = PW_OFFICE_PROGRAM_DIR;
    fs::create_directories(workFolder);
    // What a build that was killed left behind.
    OfficeWorkFolder::RemoveLeftovers(workFolder);
    const OfficeWorkFolder folder(workFolder);
    pw::office::SeedProfile(folder.profile(), pw::office::ReadOfficeRelease(programDir));
    const int exitCode = Convert(folder, programDir / "soffice.bin", fs::absolute(page));
    const fs::path written = folder.stage() / (page.stem().string() + ".pdf");
    if (exitCode != 0 || !fs::exists(written) || fs::file_size(written) == 0 || !IsCompletePdf(written)) {
        throw Err(pw::errnum::Automation,
                  "the office wrote no PDF of " + page.string() + " (exit code " + std::to_string(exitCode) +
                      "); its output:\n" + Contents(folder.log()),
                  kSource);
    }
    pw::word::MoveIntoPlace(written, pdf);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: " << kSource << " <guide page> <PDF to write> <work folder>\n";
        return 2;
    }
    try {
        Build(argv[1], argv[2], argv[3]);
        return 0;
    } catch (...) {
        std::cerr << pw::CaughtErr().what() << "\n";
        return 1;
    }
}
