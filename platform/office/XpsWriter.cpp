#include "platform/office/XpsWriter.h"

#include <fstream>
#include <system_error>

#include "platform/office/ChildProcess.h"
#include "platform/office/WordErrors.h"

namespace pw::office {

namespace {
// An XPS document is a zip package: it starts with a local file header.
bool LooksLikePackage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, sizeof magic) && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}
}  // namespace

void WriteXps(const std::filesystem::path& pdf, const std::filesystem::path& xps, const XpsWriterOptions& options) {
    // Paths go in as whole arguments; callers pass names of their own, free of Ghostscript's % patterns.
    const std::vector<std::string> arguments{"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=xpswrite",
                                             "-sOutputFile=" + xps.string(), "-f", pdf.string()};
    try {
        ChildProcess gs(options.ghostscript, arguments, ChildProcess::EnvironmentWith({}), options.log);
        if (!gs.WaitFor(options.timeLimit)) throw word::CommandFailed("Ghostscript ran past its time limit");
        if (gs.ExitCode() != 0)
            throw word::CommandFailed("Ghostscript ended with code " + std::to_string(gs.ExitCode().value_or(-1)));
    } catch (const std::system_error& e) {
        throw word::CommandFailed(std::string("cannot start Ghostscript: ") + e.what());
    }
    if (!LooksLikePackage(xps)) throw word::CommandFailed("Ghostscript wrote no XPS package");
}

}  // namespace pw::office
