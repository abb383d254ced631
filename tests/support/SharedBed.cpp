#include "tests/support/SharedBed.h"

#include <gtest/gtest.h>

#include "platform/core/Err.h"
#include "platform/forms/Form.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"

namespace pw::test {

SharedBed::SharedBed(const Identity& identity, forms::ScreenSize screen)
    : forms(responder, clock, identity.shortTitle, screen),
      so(identity, forms, activation),
      fso(std::make_shared<ScriptedFileSystemObject>(temp.path().string())) {
    scripting::RegisterScriptingClasses(activation, launcher, temp.path().string());
    xml::RegisterXmlClasses(activation);
    activation.Register("Scripting.FileSystemObject", [this] { return fso; });
    so.programLauncher = launcher;
    so.ownFolder = own.path().string();
    responder.watchForms([this](forms::Form& form) {
        if (form.hasControl("txtReport")) reports.push_back(form.control("txtReport").Text);
    });
}

void SharedBed::expectReport(const std::string& label, std::int32_t number) const {
    ASSERT_TRUE(so.errorReported) << "no error was reported";
    ASSERT_FALSE(reports.empty()) << "the report form was not shown";
    EXPECT_NE(reports.front().find("In Function: " + label + "\r\n"), std::string::npos) << reports.front();
    EXPECT_NE(reports.front().find("Exception Number: " + std::to_string(number) + "\r\n"), std::string::npos)
        << reports.front();
}

std::shared_ptr<SpawnRecorder> SharedBed::RecordStarts() {
    auto recorder = std::make_shared<SpawnRecorder>(launcher);
    scripting::RegisterScriptingClasses(activation, recorder, temp.path().string());
    activation.Register("Scripting.FileSystemObject", [this] { return fso; });
    so.programLauncher = recorder;
    so.startedPrograms = recorder;
    return recorder;
}

void SharedBed::RefuseClass(const std::string& progId) {
    activation.Register(progId, [this, progId]() -> com::ObjectPtr {
        creations.push_back(progId);
        throw Err(errnum::CannotCreateObject, "ActiveX component can't create object", progId);
    });
}

void SharedBed::Touch(const std::string& path) { WriteAll(path, ""); }

}  // namespace pw::test
