// The processing executable's run for the converter tests: scripted user, fresh folders, captured reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/com/Activation.h"
#include "platform/core/Identity.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/scripting/ScriptingClasses.h"
#include "processing/ProcessRun.h"
#include "shared/FileModule.h"
#include "shared/Settings.h"
#include "shared/SharedObjects.h"
#include "tests/support/FakeLauncher.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"

namespace pw::test {

// The run's temporary folder is `temp` (where the add-in leaves attachments, and pages are written);
// outputs go to `out`. Settings are made but not read: tests set the fields they need.
class ConverterTestBed : public testing::Test {
protected:
    ConverterTestBed() {
        scripting::RegisterScriptingClasses(activation, launcher, temp.path().string());
        so.programLauncher = launcher;
        FileModule::Initialize(so);
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->intPaperSize = 2;
        responder.watchForms([this](forms::Form& form) {
            if (form.hasControl("txtReport")) reports.push_back(form.control("txtReport").Text);
        });
    }

    // A file in the run's temporary folder, as the add-in saved it there.
    std::string TempFile(const std::string& name, const std::string& bytes = "content") const {
        WriteAll(temp.path() / name, bytes);
        return temp.file(name);
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    void ExpectReport(const std::string& label, std::int32_t number) const {
        ASSERT_FALSE(reports.empty()) << "no error was reported";
        EXPECT_NE(reports.front().find("In Function: " + label + "\r\n"), std::string::npos) << reports.front();
        EXPECT_NE(reports.front().find("Exception Number: " + std::to_string(number) + "\r\n"), std::string::npos)
            << reports.front();
    }

    ScriptedResponder responder;
    ManualClock clock;
    forms::FormsRuntime forms{responder, clock, ProcessingIdentity().shortTitle};
    com::Activation activation;
    SharedObjects so{ProcessingIdentity(), forms, activation};
    ScopedTempDir temp;
    ScopedTempDir out;
    std::shared_ptr<FakeLauncher> launcher = std::make_shared<FakeLauncher>();
    ProcessRun run{so};
    std::vector<std::string> reports;
};

}  // namespace pw::test
