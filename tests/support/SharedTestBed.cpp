#include "tests/support/SharedTestBed.h"

#include "platform/core/Err.h"
#include "platform/forms/Form.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"

namespace pw::test {

SharedTestBed::SharedTestBed(const Identity& identity)
    : forms(responder, clock, identity.shortTitle),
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

void SharedTestBed::RefuseClass(const std::string& progId) {
    activation.Register(progId, [this, progId]() -> com::ObjectPtr {
        creations.push_back(progId);
        throw Err(errnum::CannotCreateObject, "ActiveX component can't create object", progId);
    });
}

void SharedTestBed::Touch(const std::string& path) { WriteAll(path, ""); }

}  // namespace pw::test
