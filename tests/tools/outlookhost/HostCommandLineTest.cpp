#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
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

struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class BadHostCommandLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(BadHostCommandLineTest, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(ParseHostCommandLine(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Lines, BadHostCommandLineTest,
                         testing::Values(BadLine{"MissingValue", {"--click"}, "--click needs a value"},
                                         BadLine{"UnknownOption", {"--frobnicate", "x"}, "unknown argument --frobnicate"},
                                         BadLine{"NoAnswer", {"--answer", "maybe"}, "not an answer: maybe"},
                                         BadLine{"MissingAnswers", {"--answers", "/no/such/file"},
                                                 "cannot read the answers in /no/such/file"}),
                         [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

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
              "Save dialog \"Save As\" () -> /out/a.pdf\n"
              "Save dialog \"Save As\" () -> cancel\n");
}

// A form as a user fills it in: a button that fills a box, one that closes the form.
class FillInForm final : public forms::Form {
public:
    explicit FillInForm(forms::FormsRuntime& runtime) : Form(runtime, "fFillIn") {
        Caption = "Fill in";
        add("txtName", forms::ControlKind::TextBox);
        add("cmdFill", forms::ControlKind::Button).OnClick = [this] { control("txtName").Text = "Filled"; };
        add("cmdDone", forms::ControlKind::Button).OnClick = [this] { Unload(); };
    }
};

TEST(DesktopResponderTest, AFormTakesTheClicksInTurnUntilItClosesAndLeavesTheRestForTheNext) {
    std::ostringstream out;
    DesktopResponder desktop(out);
    test::ManualClock clock;
    forms::FormsRuntime runtime(desktop, clock, "Host");
    for (const char* answer : {"click=cmdFill", "click=cmdDone", "click=cmdFill"}) desktop.Add(*ParseAnswer(answer));

    FillInForm first(runtime);
    first.Show(forms::ShowMode::Modal);
    EXPECT_EQ(first.control("txtName").Text, "Filled");
    EXPECT_FALSE(first.Loaded());

    // The click left over fills the next form, which stays open until the host closes it.
    FillInForm second(runtime);
    second.Show(forms::ShowMode::Modal);
    EXPECT_EQ(second.control("txtName").Text, "Filled");
    EXPECT_FALSE(second.Loaded());
    EXPECT_EQ(out.str(),
              "Form \"Fill in\"\n  -> click cmdFill\n  -> click cmdDone\n"
              "Form \"Fill in\"\n  -> click cmdFill\n  -> closed\n");
}

}  // namespace
}  // namespace pw::host
