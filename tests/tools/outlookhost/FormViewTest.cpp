#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "tests/support/CaseName.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedResponder.h"
#include "tools/outlookhost/FormView.h"

namespace pw::host {
namespace {

using forms::ControlKind;

// A form with one control of each kind that shows text, laid out as a form lays out its controls:
// a frame holding a group of its own, pictures, and controls that show nothing.
class EveryKindForm final : public forms::Form {
public:
    explicit EveryKindForm(forms::FormsRuntime& runtime) : Form(runtime, "fEvery") {
        add("picLogo", ControlKind::PictureBox);
        add("lblTitle", ControlKind::Label).Caption = "Export &Settings && more";
        add("lblEmpty", ControlKind::Label);
        add("fraPaper", ControlKind::Frame).Caption = "Page Setup";
        auto& size = add("cboPaper", ControlKind::ComboBox, "fraPaper");
        size.Style = forms::vbComboDropdownList;
        size.List = {"Letter", "A4"};
        size.ListIndex = 1;
        add("optPortrait", ControlKind::OptionButton, "fraPaper").Caption = "Portrait";
        add("optLandscape", ControlKind::OptionButton, "fraPaper").Value = 1;
        control("optLandscape").Caption = "Landscape";
        add("chkOverwrite", ControlKind::CheckBox).Caption = "Overwrite existing files";
        add("txtName", ControlKind::TextBox).Text = "Q3\r\nfigures";
        add("cboFree", ControlKind::ComboBox).Text = "typed";
        auto& bar = add("pb", ControlKind::ProgressBar);
        bar.Min = 1;
        bar.Max = 11;
        bar.Value = 4;
        auto& list = add("lvFolders", ControlKind::ListView);
        list.ListItems = {{"\\\\Mailbox\\Inbox", "", "", "", {"PDF"}}, {"\\\\Mailbox\\Sent", "", "", "", {"DOCX"}}};
        list.ListIndex = 1;
        list.ColumnHeaders = {"Path", "Document Type"};
        add("lvEmpty", ControlKind::ListView);
        add("lvNoFolders", ControlKind::ListView).ColumnHeaders = {"Path", "Document Type"};
        add("cmdBrowse", ControlKind::Button).ToolTipText = "Browse for a folder";
        add("cmdSave", ControlKind::Button).Caption = "&Save Changes";
        control("cmdSave").Enabled = false;
        add("cmdHidden", ControlKind::Button).Visible = false;
    }
};

class FormViewTest : public testing::Test {
protected:
    static std::vector<std::string> Texts(const std::vector<ControlLine>& lines) {
        std::vector<std::string> texts;
        for (const ControlLine& line : lines) texts.push_back(line.text);
        return texts;
    }

    test::ScriptedResponder responder;
    test::ManualClock clock;
    forms::FormsRuntime runtime{responder, clock, "Parchwise"};
};

TEST_F(FormViewTest, EachShownControlIsOneLineWithItsCaptionAndValueInTheFormsOrder) {
    EveryKindForm form(runtime);
    EXPECT_EQ(Texts(ShownControls(form)),
              (std::vector<std::string>{
                  "lblTitle (label): Export Settings & more",
                  "fraPaper (frame): Page Setup",
                  "cboPaper (drop-down list): \"A4\"",
                  "optPortrait (option button, clear): Portrait",
                  "optLandscape (option button, selected): Landscape",
                  "chkOverwrite (check box, clear): Overwrite existing files",
                  "txtName (text box): \"Q3 / figures\"",
                  "cboFree (combo box): \"typed\"",
                  "pb (progress bar): 3 of 10",
                  "lvFolders (list view): columns \"Path\", \"Document Type\"; rows \\\\Mailbox\\Inbox, PDF | "
                  "\\\\Mailbox\\Sent, DOCX (selected)",
                  "lvEmpty (list view): no rows",
                  "lvNoFolders (list view): columns \"Path\", \"Document Type\"; no rows",
                  "cmdBrowse (button): tip \"Browse for a folder\"",
                  "cmdSave (button, greyed): Save Changes",
              }));
}

TEST_F(FormViewTest, AHiddenContainerHidesWhatLiesInIt) {
    EveryKindForm form(runtime);
    form.control("fraPaper").Visible = false;
    for (const ControlLine& line : ShownControls(form)) {
        EXPECT_NE(line.name, "fraPaper");
        EXPECT_NE(line.name, "cboPaper");
        EXPECT_NE(line.name, "optLandscape");
    }
}

TEST_F(FormViewTest, ChangesAreTheLinesThatAppearedOrDifferAndTheControlsThatWent) {
    EveryKindForm form(runtime);
    const auto before = ShownControls(form);
    form.control("chkOverwrite").Click();
    form.control("cmdHidden").Visible = true;
    form.control("lblTitle").Visible = false;
    form.control("fraPaper").Visible = false;
    EXPECT_EQ(ChangedLines(before, ShownControls(form)),
              (std::vector<std::string>{"chkOverwrite (check box, ticked): Overwrite existing files", "cmdHidden (button)",
                                        "lblTitle: no longer shown", "fraPaper: no longer shown",
                                        "cboPaper: no longer shown", "optPortrait: no longer shown",
                                        "optLandscape: no longer shown"}));
    EXPECT_TRUE(ChangedLines(before, before).empty());
}

struct CaptionCase {
    const char* name;
    const char* written;
    const char* shown;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << test::Quoted(c.written); }

class ShownCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(ShownCaptionTest, AmpersandsMarkAccessKeysOrStandForThemselvesWhenDoubled) {
    EXPECT_EQ(ShownCaption(GetParam().written), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Captions, ShownCaptionTest,
                         testing::Values(CaptionCase{"AccessKey", "E&xit", "Exit"}, CaptionCase{"DoubledAmpersand", "Confirm && Add Folder >>",
                                                                                     "Confirm & Add Folder >>"},
                                         CaptionCase{"DoubledThenAccessKey", "&&&Save", "&Save"}, CaptionCase{"TrailingAmpersand", "Trailing &", "Trailing "},
                                         CaptionCase{"Empty", "", ""}),
                         ::pw::test::CaseName());

}  // namespace
}  // namespace pw::host
