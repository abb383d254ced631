#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "tests/support/CaseName.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedTempDir.h"
#include "tools/outlookhost/DesktopResponder.h"
#include "tools/outlookhost/HostCommandLine.h"

namespace pw::host {
namespace {

TEST(HostCommandLineTest, StepsKeepTheirOrderAndSubjectsInARowMakeOneSelection) {
    std::string error;
    const auto line = ParseHostCommandLine({"--profile", "/p", "--version", "12.0.0.1", "--wait", "--folder", "S/Inbox",
                                            "--select", "A", "--select", "B", "--click", "cmdExportPDF", "--select", "C",
                                            "--answer", "yes", "--answer", "file=/o/x.pdf"},
                                           error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->profile, "/p");
    EXPECT_EQ(line->version, "12.0.0.1");
    EXPECT_TRUE(line->waitForPrograms);
    ASSERT_EQ(line->steps.size(), 4u);
    EXPECT_EQ(line->steps[1].values, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(line->steps[2].kind, Step::Kind::Click);
    EXPECT_EQ(line->steps[3].values, std::vector<std::string>{"C"});
    ASSERT_EQ(line->answers.size(), 2u);
    EXPECT_EQ(line->answers[1].kind, Answer::Kind::File);
    EXPECT_EQ(line->answers[1].text, "/o/x.pdf");
}

TEST(HostCommandLineTest, TheBarStepTakesNoValue) {
    std::string error;
    const auto line = ParseHostCommandLine({"--bar", "--click", "Export.../As Rich Text (*.rtf)", "--bar"}, error);
    ASSERT_TRUE(line) << error;
    ASSERT_EQ(line->steps.size(), 3u);
    EXPECT_EQ(line->steps[0].kind, Step::Kind::Bar);
    EXPECT_TRUE(line->steps[0].values.empty());
    EXPECT_EQ(line->steps[1].values, std::vector<std::string>{"Export.../As Rich Text (*.rtf)"});
    EXPECT_EQ(line->steps[2].kind, Step::Kind::Bar);
}

TEST(HostCommandLineTest, HelpAsksForTheUsageWhereverItStands) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                                                 std::vector<std::string>{"--folder", "S/Inbox", "--help"}}) {
        std::string error;
        const auto line = ParseHostCommandLine(args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_TRUE(line->help) << args.back();
    }
    std::string error;
    EXPECT_FALSE(ParseHostCommandLine({"--folder", "S/Inbox"}, error)->help);
}

struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << "args=" << test::QuotedList(c.args) << " error=" << test::Quoted(c.error); }

class BadHostCommandLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadHostCommandLineTest, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(ParseHostCommandLine(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadHostCommandLineTest,
                         testing::Values(BadLine{"MissingValue", {"--click"}, "--click needs a value"},
                                         BadLine{"MissingAnswerAtTheEnd", {"--folder", "S/Inbox", "--answer"},
                                                 "--answer needs a value"},
                                         BadLine{"UnknownOption", {"--frobnicate", "x"}, "unknown argument --frobnicate"},
                                         BadLine{"MisspeltOptionAtTheEnd", {"--folder", "S/Inbox", "--wiat"},
                                                 "unknown argument --wiat"},
                                         BadLine{"StrayWordAtTheEnd", {"--click", "cmdExportPDF", "Export"},
                                                 "unknown argument Export"},
                                         BadLine{"NoAnswer", {"--answer", "maybe"}, "not an answer: maybe"},
                                         BadLine{"MissingAnswers", {"--answers", "/no/such/file"},
                                                 "cannot read the answers in /no/such/file"}),
                         ::pw::test::CaseName());

TEST(HostCommandLineTest, AnswersComeFromAFileOneALine) {
    test::ScopedTempDir dir;
    std::ofstream(dir.file("answers")) << "# the save dialog\r\nfile=/out/Sample Mail.pdf\r\n\r\nno\n";
    std::string error;
    const auto line = ParseHostCommandLine({"--answers", dir.file("answers")}, error);
    ASSERT_TRUE(line) << error;
    ASSERT_EQ(line->answers.size(), 2u);
    EXPECT_EQ(line->answers[0].text, "/out/Sample Mail.pdf");
    EXPECT_EQ(line->answers[1].kind, Answer::Kind::Box);
}

TEST(DesktopResponderTest, EachQuestionTakesTheNextAnswerOfItsKindAndIsPrinted) {
    std::ostringstream out;
    DesktopResponder desktop(out);
    desktop.Add(*ParseAnswer("file=/out/a.pdf"));
    desktop.Add(*ParseAnswer("no"));
    EXPECT_EQ(desktop.MsgBox({"Replace it?\r\nIt exists.", forms::vbYesNo, "Parchwise for Outlook"}), forms::MsgBoxResult::No);
    EXPECT_EQ(desktop.MsgBox({"Again?", forms::vbYesNo, "T"}), forms::MsgBoxResult::Yes);  // the default button
    forms::FileDialogRequest save;
    save.save = true;
    save.title = "Save As";
    EXPECT_EQ(desktop.FileDialog(save), "/out/a.pdf");
    EXPECT_EQ(desktop.FileDialog(save), std::nullopt);
    EXPECT_EQ(out.str(),
              "Message box \"Parchwise for Outlook\": Replace it? / It exists. -> no\n"
              "Message box \"T\": Again? -> yes\n"
              "Save dialog \"Save As\" -> /out/a.pdf\n"
              "Save dialog \"Save As\" -> cancel\n");
}

// The dialog as a user sees it: the platform's title when the caller gives none, the file types offered,
// and where it opens with which name.
TEST(DesktopResponderTest, AFileDialogIsPrintedWithItsTitleTypesFolderAndName) {
    std::ostringstream out;
    DesktopResponder desktop(out);
    desktop.Add(*ParseAnswer("file=/out/Q3.pdf"));
    forms::FileDialogRequest save;
    save.save = true;
    save.filter = std::string("Portable Document (*.pdf)\0*.pdf\0", 33);
    EXPECT_EQ(desktop.FileDialog(save), "/out/Q3.pdf");
    forms::FileDialogRequest open;
    open.title = "Select a PDF";
    open.filter = "PDF files|*.pdf|All files|*.*|";
    open.initialDir = "/home/anna/Documents";
    open.fileName = "Report.pdf";
    EXPECT_EQ(desktop.FileDialog(open), std::nullopt);
    EXPECT_EQ(out.str(),
              "Save dialog \"Save As\", types \"Portable Document (*.pdf)|*.pdf\" -> /out/Q3.pdf\n"
              "Open dialog \"Select a PDF\", types \"PDF files|*.pdf|All files|*.*\", in \"/home/anna/Documents\", "
              "name \"Report.pdf\" -> cancel\n");
}

// A form as a user fills it in: a button that fills a box, one that closes the form, and a warning
// that shows when the box is filled twice.
class FillInForm final : public forms::Form {
public:
    explicit FillInForm(forms::FormsRuntime& runtime) : Form(runtime, "fFillIn") {
        Caption = "Fill in";
        add("txtName", forms::ControlKind::TextBox);
        add("cmdFill", forms::ControlKind::Button).OnClick = [this] {
            auto& name = control("txtName");
            if (name.Text.empty()) name.Text = "Filled";
            else Warn("Filled already!");
        };
        control("cmdFill").Caption = "&Fill";
        add("cmdDone", forms::ControlKind::Button).OnClick = [this] { Unload(); };
        control("cmdDone").Caption = "Done";
        add("lblWarning", forms::ControlKind::Label).Visible = false;
        add("fraMore", forms::ControlKind::Frame).Visible = false;
        add("cmdMore", forms::ControlKind::Button, "fraMore").Caption = "More";
    }

private:
    void Warn(const std::string& text) {
        control("lblWarning").Caption = text;
        control("lblWarning").Visible = true;
    }
};

TEST(DesktopResponderTest, AFormTakesTheClicksInTurnUntilItClosesAndLeavesTheRestForTheNext) {
    std::ostringstream out;
    DesktopResponder desktop(out);
    test::ManualClock clock;
    forms::FormsRuntime runtime(desktop, clock, "Host");
    for (const char* answer : {"click=cmdFill", "click=cmdDone", "click=cmdFill", "click=cmdFill"}) desktop.Add(*ParseAnswer(answer));

    FillInForm first(runtime);
    first.Show(forms::ShowMode::Modal);
    EXPECT_EQ(first.control("txtName").Text, "Filled");
    EXPECT_FALSE(first.Loaded());

    // The clicks left over fill the next form, which stays open until the host closes it; its warning shows.
    FillInForm second(runtime);
    second.Show(forms::ShowMode::Modal);
    EXPECT_EQ(second.control("txtName").Text, "Filled");
    EXPECT_FALSE(second.Loaded());
    EXPECT_EQ(out.str(),
              "Form \"Fill in\"\n"
              "  txtName (text box): \"\"\n"
              "  cmdFill (button): Fill\n"
              "  cmdDone (button): Done\n"
              "  -> click cmdFill\n"
              "  txtName (text box): \"Filled\"\n"
              "  -> click cmdDone\n"
              "Form \"Fill in\"\n"
              "  txtName (text box): \"\"\n"
              "  cmdFill (button): Fill\n"
              "  cmdDone (button): Done\n"
              "  -> click cmdFill\n"
              "  txtName (text box): \"Filled\"\n"
              "  -> click cmdFill\n"
              "  lblWarning (label): Filled already!\n"
              "  -> closed\n");
}

// A click the user could not make ends the script for the form: the control is in a hidden frame, is
// greyed, or is not on the form at all.
TEST(DesktopResponderTest, AClickOnAControlTheFormDoesNotOfferClosesIt) {
    struct Case {
        const char* control;
        const char* printed;
    };
    for (const Case& c : {Case{"cmdMore", "  (cmdMore is not shown: it cannot be clicked)\n"},
                          Case{"cmdFill", "  (cmdFill is greyed: it cannot be clicked)\n"},
                          Case{"cmdNone", "  (no control cmdNone on the form)\n"}}) {
        std::ostringstream out;
        DesktopResponder desktop(out);
        test::ManualClock clock;
        forms::FormsRuntime runtime(desktop, clock, "Host");
        desktop.Add(Answer{Answer::Kind::FormClick, c.control});
        desktop.Add(Answer{Answer::Kind::FormClick, "cmdDone"});
        FillInForm form(runtime);
        form.control("cmdFill").Enabled = false;
        form.Show(forms::ShowMode::Modal);
        EXPECT_FALSE(form.Loaded());
        EXPECT_EQ(form.control("txtName").Text, "");
        const std::string printed = out.str();
        EXPECT_NE(printed.find("  cmdFill (button, greyed): Fill\n"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("cmdMore (button)"), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string(c.printed) + "  -> closed\n"), std::string::npos) << printed;
    }
}

}  // namespace
}  // namespace pw::host
