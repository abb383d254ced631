#include "export/OutputNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "export/FileSystem.h"
#include "export/IllegalChars.h"
#include "export/TemporaryNames.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Unicode.h"
#include "shared/FileModule.h"
#include "shared/SpawnRecorder.h"

namespace pw {

namespace {

// What lies at the path, enough to tell a newly written file from the one before; empty for nothing.
std::string Stamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_size) +
           ":" + std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

bool Ended(SharedObjects& so, int process) {
    if (process == 0 || !so.startedPrograms) return false;
    // Whatever else the launcher tells of the end, that it has come is all that counts here.
    return IgnoreErr("has the executable ended", [&] {
               return static_cast<bool>(so.startedPrograms->Wait(process, std::chrono::milliseconds(0)));
           }).value_or(false);
}

// Outputs whose new document has been written, or whose executable has ended, are no longer in flight.
void DropDone(SharedObjects& so) {
    std::erase_if(so.namesInFlight, [&](const NameInFlight& name) {
        const std::string now = Stamp(name.path);
        return (!now.empty() && now != name.stampAtHandOver) || Ended(so, name.process);
    });
}

bool InFlight(const SharedObjects& so, const std::string& output) {
    return std::any_of(so.namesInFlight.begin(), so.namesInFlight.end(),
                       [&](const NameInFlight& name) { return TextEqual(name.path, output); });
}

}  // namespace

std::string ChooseAutomaticOutput(SharedObjects& so, const std::string& base, const std::string& extension,
                                  bool overwrite) {
    DropDone(so);
    auto& fso = FileSystem(so);
    auto free = [&](const std::string& stem) {
        const std::string output = stem + extension;
        if (InFlight(so, output)) return false;
        // Overwriting replaces the document of the item's own name; a numbered name replaces nothing.
        return (overwrite && stem == base) || !fso.FileExists(output);
    };
    std::string chosen = base;
    for (int draw = 0; !free(chosen); ++draw) {
        if (draw == kMaxNameDraws)
            throw Err(errnum::FileAlreadyExists, "No free name for " + base + extension, "Parchwise");
        chosen = base + "_" + std::to_string(RandomNumber(so, 10000, 99999));
    }
    so.namesInFlight.push_back({chosen + extension, Stamp(chosen + extension), 0});
    return chosen;
}

void ForgetOutput(SharedObjects& so, const std::string& output) {
    std::erase_if(so.namesInFlight, [&](const NameInFlight& name) { return name.path == output; });
}

void OutputHandedTo(SharedObjects& so, const std::string& output, int process) {
    for (NameInFlight& name : so.namesInFlight)
        if (name.path == output) name.process = process;
}

std::string BatchDocumentName(const std::string& text, bool useSubject, int position,
                              const std::function<bool(const std::string&)>& taken) {
    const std::string number = std::to_string(position);
    std::string base = text;
    std::string name = useSubject ? base : base + number;
    if (RemoveIllegalChars(name).empty()) base = name = "Unnamed" + number;
    else if (useSubject && taken(name)) name = base + number;
    // A numbered name may be taken too ("A", "A3", "A"): numbered again until free.
    for (int again = 2; taken(name); ++again) name = base + number + "_" + std::to_string(again);
    return name;
}

}  // namespace pw
