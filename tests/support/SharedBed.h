// The add-in's shared objects for a test: scripted user, fresh folders, fake launcher, captured reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/forms/FormsRuntime.h"
#include "shared/SharedObjects.h"
#include "shared/SpawnRecorder.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedFileSystemObject.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

// The script classes are registered as the composition root registers them, except that
// "Scripting.FileSystemObject" gives `fso` (the real one behind a seam, its temporary folder `temp`)
// and programs start through `launcher`, which starts nothing. The deliverable's own folder is `own`.
// The add-in's shared objects unless another deliverable's identity is given.
struct SharedBed {
    explicit SharedBed(const Identity& identity = AddInIdentity(), forms::ScreenSize screen = {});

    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime forms;
    com::Activation activation;
    SharedObjects so;
    ScopedTempDir temp;
    ScopedTempDir own;
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    std::shared_ptr<ScriptedFileSystemObject> fso;

    // The text of each error report shown (the reporter shows only the first of a run).
    std::vector<std::string> reports;
    // Creation attempts by ProgID, in order, through the factories of `activation`.
    std::vector<std::string> creations;

    bool reported() const { return so.errorReported; }
    // The first report names the label and the error number.
    void expectReport(const std::string& label, std::int32_t number) const;

    // Puts a recorder in front of `launcher` wherever programs start (the shell object, the shared
    // objects), as the add-in's composition root does, and gives it.
    std::shared_ptr<SpawnRecorder> RecordStarts();

    // Registers a factory that records its attempt and refuses with error 429.
    void RefuseClass(const std::string& progId);
    // Puts an (empty) file at the path, as a program would lie there.
    static void Touch(const std::string& path);
};

}  // namespace pw::test
