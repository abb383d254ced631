// The shared objects of one deliverable: created by its composition root, cleared at its shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/core/Random.h"
#include "platform/files/FileSystemObject.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/launcher/AppPath.h"
#include "platform/launcher/Launcher.h"
#include "platform/outlook/Outlook.h"
#include "shared/DialogOptions.h"

namespace pw {

namespace registry {
class Registry;
}
namespace safemapi {
class MAPIUtils;
}

class ErrorReportForm;
class SpawnRecorder;
class cSettings;
class MonitoringFolders;

// An output path automatic export handed over, with what lay at the path then (empty: nothing),
// and the processing executable writing it (0 while not known).
struct NameInFlight {
    std::string path;
    std::string stampAtHandOver;
    int process = 0;
};

struct SharedObjects {
    SharedObjects(const Identity& identity, forms::FormsRuntime& forms, com::Activation& activation);
    ~SharedObjects();
    SharedObjects(const SharedObjects&) = delete;
    SharedObjects& operator=(const SharedObjects&) = delete;

    const Identity& identity;
    forms::FormsRuntime& forms;
    com::Activation& activation;

    std::shared_ptr<outlook::Application> objOutlookApp;
    std::shared_ptr<outlook::NameSpace> objNameSpace;

    // Supplied by the deliverable: its shutdown, and the hook the reporter calls (empty in both).
    std::function<void()> Terminate;
    std::function<void()> subErrorHook;

    // The error reporter's run flag and its one form. Shared, so that a shutdown releasing the form
    // from inside one of its own handlers leaves it alive until the handler has returned.
    bool errorReported = false;
    // Set while a report reaches Outlook, so that an error raised meanwhile starts no second report.
    bool reachingOutlookForReport = false;
    std::shared_ptr<ErrorReportForm> frmErrorReport;
    // The run's first failure in one line, reported or not (NoteFailure); empty while nothing failed.
    std::string firstFailure;

    // Outlook's major version once read; never cleared.
    std::int16_t cachedOutlookVersion = 0;

    // The options record of the open and save dialogs.
    DialogOptions CommonDialogOptions;

    // The registry (the hive in the profile); set by the composition root, shared by the settings.
    std::shared_ptr<registry::Registry> registry;
    // The export options: created and read at start, released at shutdown.
    std::unique_ptr<cSettings> objSettings;

    // The file-system object: made by FileModule::Initialize, released at shutdown.
    std::shared_ptr<files::FileSystemObject> objFSO;
    // Starts programs and opens documents where no shell object does; wired by the composition root.
    std::shared_ptr<launcher::Launcher> programLauncher;
    // Where the add-in's composition root put it in front of the launcher behind RunApp: tells which
    // processing executable an export started, so that what the export holds for it (a place in a
    // growing PDF's queue, an output name) goes when that process is gone. Empty: nothing is told.
    std::shared_ptr<SpawnRecorder> startedPrograms;
    // The folder of the running deliverable, where its own programs lie.
    std::string ownFolder = launcher::AppPath();
    // The source of RandomNumber.
    std::unique_ptr<Random> random = MakeRandom();
    // Run flags of the file and dictionary routines, and SaveFile's temporary folder; never reset.
    bool fsoReregistered = false;
    bool dictionaryReregistered = false;
    std::string saveFileFolder;

    // The safe-object library's utilities object, and whether it could not be made; once set, that
    // flag stays for the life of the deliverable.
    std::shared_ptr<safemapi::MAPIUtils> objMAPIUtils;
    bool mapiUtilsMissing = false;

    // The add-in's sinks of the monitored folders' item-added events, keyed by folder path.
    std::shared_ptr<MonitoringFolders> colMonitoringFolders;
    // Output paths automatic export has handed over whose documents are not written yet and whose
    // executables still run, so that two items given the same name at once get different files.
    std::vector<NameInFlight> namesInFlight;
};

// The shared file-system object, settings and random source, raising error 91 while they are not made.
files::FileSystemObject& Fso(SharedObjects& so);
cSettings& Settings(SharedObjects& so);
Random& RandomSource(SharedObjects& so);

}  // namespace pw
