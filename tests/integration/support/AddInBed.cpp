#include "tests/integration/support/AddInBed.h"

#include "platform/files/TempPath.h"
#include "platform/forms/Form.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/registry/FileRegistry.h"
#include "shared/Settings.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/ItemStore.h"

namespace pw::test {

namespace fs = std::filesystem;

namespace {
fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
}
}  // namespace

AddInBed::AddInBed()
    : tmp(Made(work.path() / "tmp")),
      home(Made(work.path() / "home")),
      profile(Made(work.path() / "profile")),
      out(Made(work.path() / "My Documents")),
      tmpdir("TMPDIR", tmp),
      homeDir("HOME", home),
      profileDir("PARCHWISE_PROFILE", profile),
      clock(MakeSystemClock()),
      launcher(launcher::MakeLinuxLauncher()),
      programs_(std::make_shared<RedirectedLauncher>(launcher)),
      module_(com::ProcessServices{.registry = registry::MakeFileRegistry(profile),
                                   .desktop = responder,
                                   .clock = *clock,
                                   .screen = {},
                                   .launcher = programs_,
                                   .tempFolder = files::TemporaryFolderFromEnvironment()},
              fs::path(PW_QLXPARCHWISE).parent_path().string()),
      so(module_.so()) {
    so.objSettings = std::make_unique<cSettings>(so);
    so.objSettings->ReadSettings();
    responder.watchForms([this](forms::Form& form) {
        if (form.hasControl("txtReport")) reports.push_back(form.control("txtReport").Text);
    });
}

AddInBed::~AddInBed() { Eventually([this] { return RunEnded(); }, std::chrono::seconds(60)); }

void AddInBed::StartProgramsThrough(std::shared_ptr<launcher::Launcher> programs) {
    programs_->PointAt(std::move(programs));
}

void AddInBed::StartOutlook() {
    fs::create_directories(profile / "Stores" / kInbox);
    outlook::SimOutlookOptions options;
    options.profile = profile;
    outlook = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, so.forms, outlookActivation));
    so.objOutlookApp = outlook->Application();
    so.objNameSpace = so.objOutlookApp->GetNamespace("MAPI");
}

void AddInBed::Select(const std::vector<std::string>& subjects) {
    std::vector<std::shared_ptr<outlook::Item>> items;
    for (const auto& subject : subjects) items.push_back(FindItem(*so.objOutlookApp, kInbox, subject));
    outlook->Select(std::move(items));
}

bool AddInBed::RunEnded() const { return programs_->AllEnded() && ProcessesMentioning(tmp.string()).empty(); }

}  // namespace pw::test
