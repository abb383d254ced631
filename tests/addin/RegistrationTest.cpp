/*
 * Registers and unregisters the in-process server against the bed's file registry, then reads the
 * keys back through the same registry calls the server uses. Value turns a value into "text …",
 * "number …" or a type code, so each check compares one string per key. Put plants foreign entries
 * that must survive unregistering. A parameterized suite checks each add-in class under its ProgID
 * and confirms that the library's class factory makes only the connect class. Other tests cover
 * the add-in entry under the current user, a refused write, an unknown class id, unload counting
 * and the release of the connect class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/InProcServer.h"
#include "addin/Registration.h"
#include "platform/addinhost/Extensibility.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Unicode.h"
#include "platform/registry/FileRegistry.h"
#include "platform/ribbon/Ribbon.h"
#include "tests/addin/OutlookAddInBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScriptedRegistry.h"

namespace pw {
namespace {

using namespace registry;

// The path the server is built with; each class's InprocServer32 default value must equal it.
constexpr const char* kLibrary = "/opt/parchwise/QLXParchwise.so";
constexpr const char* kAddInKey = "Software\\Microsoft\\Office\\Outlook\\Addins\\Parchwise.QLXFileExporter";

class RegistrationTest : public test::OutlookAddInBed {
protected:
    RegistrationTest() : server(kLibrary) {}

    // Defaults to so.registry. Passing another registry, as the refused-write test does, sends the
    // server's registry calls through that one.
    com::ProcessServices Services(std::shared_ptr<Registry> registry = nullptr) {
        return com::ProcessServices{registry ? registry : so.registry, responder, clock, {}, launcher,
                                    temp.path().string()};
    }

    bool Exists(HKEY root, const std::string& key) const {
        HKEY opened{};
        // A key that cannot be opened for reading counts as absent. An opened key is closed again,
        // so no handle stays open between checks.
        if (so.registry->RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
        so.registry->RegCloseKey(opened);
        return true;
    }

    // The value's type and, for text, its text; for a number, its decimal digits.
    std::string Value(HKEY root, const std::string& key, const std::string& name = "") const {
        HKEY opened{};
        // Separate answers for a missing key and a missing value show in a failed comparison which
        // one was absent.
        if (so.registry->RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "no key";
        // The size goes in as the buffer's capacity and comes back as the value's byte count.
        DWORD type = 0, size = 256;
        std::uint8_t data[256];
        const LSTATUS result = so.registry->RegQueryValueExW(opened, name, nullptr, &type, data, &size);
        so.registry->RegCloseKey(opened);
        if (result != ERROR_SUCCESS) return "no value";
        if (type == REG_SZ) return "text " + Utf16ToUtf8(Utf16FromLeBytes(data, size));
        // The four bytes are read little-endian, so 03 00 00 00 reads back as "number 3".
        if (type == REG_DWORD && size == 4)
            return "number " + std::to_string(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
        // Any other type, or a number that is not four bytes long, shows as its type code.
        return "type " + std::to_string(type);
    }

    void Put(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
        HKEY opened{};
        ASSERT_EQ(so.registry->RegCreateKeyW(root, key, &opened), ERROR_SUCCESS);
        // Text is stored as little-endian UTF-16, the form that the REG_SZ branch of Value
        // decodes.
        const auto bytes = Utf16LeBytes(Utf8ToUtf16(text));
        so.registry->RegSetValueExW(opened, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
        so.registry->RegCloseKey(opened);
    }

    // One instance per test; all registering, lookups and CanUnloadNow checks go through it.
    InProcServer server;
};

// One parameter of the class suite: the class name that follows the ProgID prefix, and whether a
// lookup through the library must succeed.
struct RegisteredClass {
    const char* name;
    bool madeByTheLibrary;  // whether the library's class factory makes it
};

// Lets gtest show the class name in test output in place of the struct's raw bytes.
void PrintTo(const RegisteredClass& c, std::ostream* os) { *os << c.name; }

class ClassRegistrationTest : public RegistrationTest, public testing::WithParamInterface<RegisteredClass> {
protected:
    std::string ProgId() const { return std::string("Parchwise.") + GetParam().name; }
};

TEST_P(ClassRegistrationTest, EachClassIsRegisteredInProcessUnderItsProgId) {
    ASSERT_EQ(server.RegisterServer(Services()), com::S_OK);
    // The Clsid default value reads "text {…}", and substr(5) drops "text ". What remains must be
    // a braced GUID: 36 characters plus two braces makes 38. A missing key gives "no key", which
    // cuts down to "y" and fails here with that text shown.
    const std::string clsid = Value(HKEY_CLASSES_ROOT, ProgId() + "\\Clsid").substr(5);
    ASSERT_EQ(clsid.size(), 38u) << clsid;
    const std::string classKey = "CLSID\\" + clsid;
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32"), std::string("text ") + kLibrary);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel"), "text Apartment");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, classKey + "\\ProgID"), "text " + ProgId());
    // The type library id is read the same way and must lead to a version 1.0 key whose default
    // value is the library's name.
    const std::string typeLib = Value(HKEY_CLASSES_ROOT, classKey + "\\TypeLib").substr(5);
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "TypeLib\\" + typeLib + "\\1.0"), "text Parchwise for Outlook");
}

// A client that looks the class up by its ProgID and asks the library for it: only the connect
// class, which Outlook creates, is made; the library makes none of the others.
TEST_P(ClassRegistrationTest, OnlyTheConnectClassIsMadeThroughTheLibrary) {
    ASSERT_EQ(server.RegisterServer(Services()), com::S_OK);
    const std::string clsid = Value(HKEY_CLASSES_ROOT, ProgId() + "\\Clsid").substr(5);
    std::shared_ptr<com::ClassFactory> factory;
    const com::HRESULT result = server.GetClassObject(clsid, Services(), &factory);
    // For a class the library does not make, the lookup fails with CLASS_E_CLASSNOTAVAILABLE and
    // leaves the out pointer empty. The rest of the test applies only to the connect class.
    if (!GetParam().madeByTheLibrary) {
        EXPECT_EQ(result, com::CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_FALSE(factory);
        return;
    }
    ASSERT_EQ(result, com::S_OK);
    com::ObjectPtr object;
    ASSERT_EQ(factory->CreateInstance(&object), com::S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(object));
}

// Eight classes, of which only QLXFileExporter is made by the library.
INSTANTIATE_TEST_SUITE_P(Classes, ClassRegistrationTest,
                         testing::Values(RegisteredClass{"cInspectors", false}, RegisteredClass{"cExplorer", false},
                                         RegisteredClass{"cExplorersEvent", false},
                                         RegisteredClass{"cStandardTB", false},
                                         RegisteredClass{"QLXFileExporter", true},
                                         RegisteredClass{"cExportToFile", false},
                                         RegisteredClass{"cForwadAsAttachment", false},
                                         RegisteredClass{"cMonitoringFolder", false}),
                         ::pw::test::CaseName());

TEST_F(RegistrationTest, OutlooksAddInEntryLoadsTheAddInAtEveryStart) {
    ASSERT_EQ(server.RegisterServer(Services()), com::S_OK);
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kAddInKey, "FriendlyName"), "text Parchwise for Microsoft Outlook");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kAddInKey, "Description"),
              "text This add-in transforms your Outlook mails and other items to Microsoft Word documents including "
              "PDF/XPS");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kAddInKey, "LoadBehavior"), "number 3");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kAddInKey, "CommandLineSafe"), "number 0");
    // The add-in entry is written under the current user and not under the local machine.
    EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, kAddInKey));
}

TEST_F(RegistrationTest, UnregisteringRemovesExactlyWhatRegisteringWrote) {
    // Three foreign entries come first: another add-in's key, a class id that is not the add-in's,
    // and a ProgID with the same prefix that is not one of the add-in's classes. Unregistering
    // must remove only what registering wrote and leave all three.
    Put(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\Outlook\\Addins\\Other.Connect", "FriendlyName", "Other");
    Put(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}", "", "Other.Connect");
    Put(HKEY_CLASSES_ROOT, "Parchwise.Other", "", "not ours");
    ASSERT_EQ(server.RegisterServer(Services()), com::S_OK);
    ASSERT_EQ(server.UnregisterServer(Services()), com::S_OK);

    EXPECT_FALSE(Exists(HKEY_CURRENT_USER, kAddInKey));
    // Each class in kAddInClasses must lose its ProgID, its CLSID key and its interface key.
    for (const auto& entry : kAddInClasses) {
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, ProgIdOf(entry)));
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, std::string("CLSID\\") + entry.clsid));
        EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, std::string("Interface\\") + entry.iid));
    }
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, std::string("TypeLib\\") + kTypeLibId));
    EXPECT_EQ(Value(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\Outlook\\Addins\\Other.Connect", "FriendlyName"),
              "text Other");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}"), "text Other.Connect");
    EXPECT_EQ(Value(HKEY_CLASSES_ROOT, "Parchwise.Other"), "text not ours");
    // A second time finds nothing left to remove.
    EXPECT_EQ(server.UnregisterServer(Services()), com::S_OK);
}

TEST_F(RegistrationTest, ARegistryThatRefusesAWriteFailsTheRegistration) {
    auto scripted = std::make_shared<test::ScriptedRegistry>(so.registry);
    // The scripted registry passes calls through to so.registry, except for a RegSetValueExW it is
    // told to refuse with ERROR_ACCESS_DENIED.
    scripted->FailNext("RegSetValueExW", ERROR_ACCESS_DENIED, 5);
    // A refused value write makes the whole registration return SELFREG_E_CLASS instead of S_OK.
    EXPECT_EQ(server.RegisterServer(Services(scripted)), com::SELFREG_E_CLASS);
}

TEST_F(RegistrationTest, TheConnectClassFactoryMakesTheConnectClass) {
    std::shared_ptr<com::ClassFactory> factory;
    // The lookup by the literal class id succeeds without registering first.
    ASSERT_EQ(server.GetClassObject("{0dba0c02-acde-4aab-86cc-e9aeefda95da}", Services(), &factory), com::S_OK);
    com::ObjectPtr object;
    ASSERT_EQ(factory->CreateInstance(&object), com::S_OK);
    // The one object must answer as the extensibility, ribbon extensibility and dispatch
    // interfaces.
    EXPECT_TRUE(std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(object));
    EXPECT_TRUE(std::dynamic_pointer_cast<ribbon::IRibbonExtensibility>(object));
    EXPECT_TRUE(std::dynamic_pointer_cast<com::Dispatch>(object));
}

TEST_F(RegistrationTest, AClassIdOfNoClassOfTheLibraryHasNoFactory) {
    std::shared_ptr<com::ClassFactory> factory;
    EXPECT_EQ(server.GetClassObject("{00000000-0000-0000-0000-000000000001}", Services(), &factory),
              com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(factory);
}

TEST_F(RegistrationTest, TheLibraryMayBeUnloadedOnceNothingItMadeIsAlive) {
    // With nothing made, the library may unload (S_OK). A live factory or a live object each keep
    // the answer at S_FALSE.
    EXPECT_EQ(server.CanUnloadNow(), com::S_OK);
    std::shared_ptr<com::ClassFactory> factory;
    // kAddInClasses[4] must be a class the library has a factory for, as the S_OK assert requires.
    ASSERT_EQ(server.GetClassObject(kAddInClasses[4].clsid, Services(), &factory), com::S_OK);
    EXPECT_EQ(server.CanUnloadNow(), com::S_FALSE);
    com::ObjectPtr object;
    ASSERT_EQ(factory->CreateInstance(&object), com::S_OK);
    // The factory is released before the object, so the next S_FALSE shows that the object alone
    // keeps the library loaded.
    factory.reset();
    EXPECT_EQ(server.CanUnloadNow(), com::S_FALSE);
    object.reset();
    EXPECT_EQ(server.CanUnloadNow(), com::S_OK);
}

// The host lets go of the connect class: it stops whatever the events before did.
TEST_F(RegistrationTest, ReleasingTheConnectClassStopsTheAddIn) {
    // Outlook must run first so that App() has an application to hand to OnConnection.
    RunOutlook();
    std::shared_ptr<com::ClassFactory> factory;
    ASSERT_EQ(server.GetClassObject(kAddInClasses[4].clsid, Services(), &factory), com::S_OK);
    com::ObjectPtr object;
    ASSERT_EQ(factory->CreateInstance(&object), com::S_OK);
    factory.reset();
    auto connect = std::dynamic_pointer_cast<addinhost::IDTExtensibility2>(object);
    addinhost::CustomArray custom;
    ASSERT_EQ(connect->OnConnection(App(), addinhost::ext_cm_AfterStartup, nullptr, custom), com::S_OK);
    // The add-in's explorers hook, and the connect class waiting to start it again.
    EXPECT_EQ(App()->Explorers()->Events().NewExplorer.subscribers(), 2u);
    // Releasing both the interface pointer and the object ends the connect class. Both NewExplorer
    // hooks then go, and nothing is left that keeps the library loaded.
    connect.reset();
    object.reset();
    EXPECT_EQ(App()->Explorers()->Events().NewExplorer.subscribers(), 0u);
    EXPECT_EQ(server.CanUnloadNow(), com::S_OK);
}

}  // namespace
}  // namespace pw
