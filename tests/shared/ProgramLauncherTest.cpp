/*
 * Tests RunApp, ShellOpenDocument and ShellOpenFile through a SharedBed whose fake launcher
 * records each call as a kind (ShellExecute or Spawn), a program and its arguments. Web and mail
 * addresses are opened whole. Programs are located in a folder and spawned with the parameter
 * string split on spaces, so a trailing space yields an empty last argument. The failure tests
 * cover what is shown or reported for a missing program, a refused start, a failed address, and a
 * missing shell or file-system object. The last test starts a real child through the Linux
 * launcher and reads back the arguments it received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/launcher/LinuxLauncher.h"
#include "platform/scripting/LinuxWshShell.h"
#include "shared/ProgramLauncher.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

using Call = test::FakeLauncher::Call;
using testing::ElementsAre;

// Folders in a case are written {own} (the deliverable's folder, holding QLXParchwise) and {progs}
// (another folder, holding SheafBinder).
struct RunAppCase {
    // target, parameters and folder are passed to RunApp; folder and the expected program may hold
    // the {own} and {progs} placeholders.
    const char* name;
    std::string target, parameters, folder;
    Call expected;
    friend void PrintTo(const RunAppCase& c, std::ostream* os) {
        *os << test::Quoted(c.target) << " from " << test::Quoted(c.folder);
    }
};

class RunAppTest : public testing::TestWithParam<RunAppCase> {
protected:
    // Creates the progs folder and empty program files in both folders so the lookup finds them.
    RunAppTest() {
        std::filesystem::create_directory(progs);
        test::SharedBed::Touch(bed.own.file("QLXParchwise"));
        test::SharedBed::Touch(progs + "/SheafBinder");
    }

    // Replaces both placeholders. The braces are escaped because { is special in a regex.
    std::string Expand(const std::string& text) const {
        return std::regex_replace(std::regex_replace(text, std::regex("\\{own\\}"), bed.own.path().string()),
                                  std::regex("\\{progs\\}"), progs);
    }

    test::SharedBed bed;
    // The name contains a space, so folder paths with blanks are covered. It is declared after bed
    // because its initializer uses bed.temp.
    std::string progs = bed.temp.file("my progs");
};

// Each target must launch exactly one expected call without a box or a report.
TEST_P(RunAppTest, StartsTheProgramOrOpensTheAddress) {
    const auto& c = GetParam();
    EXPECT_TRUE(RunApp(bed.so, c.target, c.parameters, Expand(c.folder)));
    Call expected = c.expected;
    expected.program = Expand(expected.program);
    EXPECT_THAT(bed.launcher->calls_, ElementsAre(expected));
    EXPECT_TRUE(bed.responder.boxes.empty());
    EXPECT_TRUE(bed.reports.empty());
}

// Schemes match case-insensitively, and addresses ignore parameters and folder. QLXParchwise is
// spawned from the own folder even when another folder is given. [WS] passes through unchanged,
// and the trailing space in "… 0 " adds an empty argument.
INSTANTIATE_TEST_SUITE_P(
    Targets, RunAppTest,
    testing::Values(
        RunAppCase{"WebAddressParametersIgnored", "http://www.parchwise.example/", "ignored", "", {"ShellExecute", "http://www.parchwise.example/", {}}},
        RunAppCase{"WebAddressUpperCaseScheme", "HTTPS://www.parchwise.example/tour", "", "", {"ShellExecute", "HTTPS://www.parchwise.example/tour", {}}},
        RunAppCase{"MailAddress", "mailto:error-reports@parchwise.example", "", "", {"ShellExecute", "mailto:error-reports@parchwise.example", {}}},
        RunAppCase{"MailAddressFolderIgnored", "MailTo:a@example.org", "", "{progs}", {"ShellExecute", "MailTo:a@example.org", {}}},
        RunAppCase{"ExecutableWithArguments", "QLXParchwise",
                   "/tmp/1234567.htm /out/My[WS]Report 17 0 ",
                   "",
                   {"Spawn", "{own}/QLXParchwise", {"/tmp/1234567.htm", "/out/My[WS]Report", "17", "0", ""}}},
        RunAppCase{"ExecutableAlone", "QLXParchwise", "", "", {"Spawn", "{own}/QLXParchwise", {}}},
        RunAppCase{"ProgramInFolder", "SheafBinder", "a b", "{progs}", {"Spawn", "{progs}/SheafBinder", {"a", "b"}}},
        RunAppCase{"ProgramInFolderWithSlash", "SheafBinder", "a", "{progs}/", {"Spawn", "{progs}/SheafBinder", {"a"}}},
        RunAppCase{"ExecutableAlwaysFromOwnFolder", "QLXParchwise", "x", "{progs}", {"Spawn", "{own}/QLXParchwise", {"x"}}}),
                         ::pw::test::CaseName());

class RunAppFailureTest : public testing::Test {
protected:
    RunAppFailureTest() { test::SharedBed::Touch(bed.own.file("QLXParchwise")); }
    test::SharedBed bed;
};

// A program absent from the folder returns false and launches nothing. It shows one critical box,
// not an error report.
TEST_F(RunAppFailureTest, AMissingProgramIsShownOnceAndNothingStarts) {
    EXPECT_FALSE(RunApp(bed.so, "SheafBinder", "a b", bed.temp.path().string()));
    EXPECT_TRUE(bed.launcher->calls_.empty());
    ASSERT_EQ(bed.responder.boxes.size(), 1u);
    EXPECT_EQ(bed.responder.boxes[0].prompt,
              "Exception occured when running the file " + bed.own.path().string() + "/SheafBinder\r\n");
    EXPECT_EQ(bed.responder.boxes[0].icon(), forms::vbCritical);
    EXPECT_EQ(bed.responder.boxes[0].title, "Parchwise for Outlook");
    EXPECT_TRUE(bed.reports.empty());
}

// A launcher failure appends its description to the same prompt and still files no report.
TEST_F(RunAppFailureTest, AProgramThatCannotStartIsShownWithTheReason) {
    bed.launcher->FailNext(Err(errnum::PermissionDenied, "Permission denied", "WScript.Shell"));
    EXPECT_FALSE(RunApp(bed.so, "QLXParchwise", "x", ""));
    ASSERT_EQ(bed.responder.boxes.size(), 1u);
    EXPECT_EQ(bed.responder.boxes[0].prompt, "Exception occured when running the file " + bed.own.path().string() +
                                                 "/QLXParchwise\r\nPermission denied");
    EXPECT_TRUE(bed.reports.empty());
}

// A failed address returns false with no box, and the failed call leaves no record.
TEST_F(RunAppFailureTest, AnAddressThatCannotBeOpenedShowsNothing) {
    bed.launcher->FailNext(Err(errnum::FileNotFound, "File not found"));
    EXPECT_FALSE(RunApp(bed.so, "https://www.parchwise.example/", "", ""));
    EXPECT_TRUE(bed.launcher->calls_.empty());
    EXPECT_TRUE(bed.responder.boxes.empty());
    EXPECT_TRUE(bed.reports.empty());
}

// Removing the shell object does not stop either path from launching.
TEST_F(RunAppFailureTest, WithoutAShellObjectAddressesAndProgramsStillStart) {
    bed.activation.Unregister("WScript.Shell");
    RunApp(bed.so, "http://www.parchwise.example/", "", "");
    RunApp(bed.so, "QLXParchwise", "/tmp/a[WS]b.xml -1", "");
    EXPECT_THAT(bed.launcher->calls_,
                ElementsAre(Call{"ShellExecute", "http://www.parchwise.example/", {}},
                            Call{"Spawn", bed.own.file("QLXParchwise"), {"/tmp/a[WS]b.xml", "-1"}}));
}

// Without the file-system object RunApp returns false and files an error report naming
// FileModule.Initialize.
TEST_F(RunAppFailureTest, WithoutAFileSystemObjectTheFailureIsReported) {
    bed.activation.Unregister("Scripting.FileSystemObject");
    EXPECT_FALSE(RunApp(bed.so, "QLXParchwise", "", ""));
    EXPECT_TRUE(bed.launcher->calls_.empty());
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_THAT(bed.reports[0], testing::HasSubstr("In Function: FileModule.Initialize\r\n"));
}

// Only the first open is recorded. The failed one is swallowed without a report, and with no
// launcher the call does nothing.
TEST(ShellOpenTest, DocumentsOpenWithTheDefaultActionAndErrorsAreIgnored) {
    test::SharedBed bed;
    ShellOpenDocument(bed.so, "/opt/pw/Parchwise.pdf");
    bed.launcher->FailNext(Err(errnum::FileNotFound, "File not found"));
    ShellOpenFile(bed.so, "/missing.pdf");
    bed.so.programLauncher.reset();
    ShellOpenFile(bed.so, "/opt/pw/Parchwise.pdf");
    EXPECT_THAT(bed.launcher->calls_, ElementsAre(Call{"ShellExecute", "/opt/pw/Parchwise.pdf", {}}));
    EXPECT_TRUE(bed.reports.empty());
}

TEST(RunAppChildTest, TheStartedProgramReceivesExactlyTheTokensWritten) {
    test::SharedBed bed;
    auto launcher = launcher::MakeLinuxLauncher();
    bed.so.programLauncher = launcher;
    bed.activation.Register("WScript.Shell", [launcher] { return scripting::MakeLinuxWshShell(launcher); });
    test::InstallArgvRecorder(bed.own.path(), "QLXParchwise");

    // The double space before 17 yields an empty argument, and the trailing space another at the
    // end.
    RunApp(bed.so, "QLXParchwise", "/tmp/My[WS]Mail.htm /out/Report[WS]2010  17 -1 ", "");

    EXPECT_EQ(test::WaitForRecordedArgs(bed.own.path()),
              (std::vector<std::string>{"/tmp/My[WS]Mail.htm", "/out/Report[WS]2010", "", "17", "-1", ""}));
    EXPECT_TRUE(bed.responder.boxes.empty());
}

}  // namespace
}  // namespace pw
