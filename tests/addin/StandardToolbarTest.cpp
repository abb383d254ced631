#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/commandbars/SimCommandBars.h"
#include "tests/addin/BarReadBack.h"
#include "tests/addin/WindowsBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

using namespace commandbars;

class StandardToolbarTest : public test::WindowsBed {
protected:
    std::shared_ptr<outlook::Explorer> Window() const { return App()->ActiveExplorer(); }
    std::shared_ptr<CommandBarPopup> Popup(const std::string& caption) const {
        return std::dynamic_pointer_cast<CommandBarPopup>(FindControl(Bar(Window()), caption));
    }
    // The registry's position values in the order they were touched, each once in a row.
    std::vector<std::string> PositionValuesTouched(const std::string& how) const {
        std::vector<std::string> touched;
        for (const auto& entry : registry->values_) {
            if (!entry.starts_with(how + " MainTB")) continue;
            const std::string name = entry.substr(how.size() + 1);
            if (touched.empty() || touched.back() != name) touched.push_back(name);
        }
        return touched;
    }
};

struct VersionCase {
    const char* name;
    const char* version;
    bool shown;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << std::boolalpha << "version=" << test::Quoted(c.version) << " shown=" << c.shown; }

class ToolbarVersionTest : public StandardToolbarTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(ToolbarVersionTest, TheBarHoldsItsControlsInOrderAndShowsOnlyUnderOutlook2007) {
    StartAddIn(GetParam().version);
    const auto bar = Bar(Window());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Visible(), GetParam().shown);
    EXPECT_EQ(test::Describe(*bar->Controls()),
              (std::vector<std::string>{
                  " Parchwise  | caption | " + so.identity.productPage + " | built-in face | hyperlink | disabled",
                  "Attach and Forward... > | group", "Export... > | group",
                  "Add To existing PDF... | icon and caption 143 | Add the selected items to an existing PDF document "
                  "| group",
                  "Settings | icon 4211 | Apply settings to documents | group",
                  "Automation | icon and caption 2144 | Automatic document generation", "Help > | group"}));
    EXPECT_EQ(test::Describe(*Popup("Help")->Controls()),
              (std::vector<std::string>{
                  "Help Topics | icon and caption 983 | Refer to topics in the help documentation",
                  "Video Tour | icon and caption 3525 | Watch video tour of Parchwise for Outlook 2007/2010 online",
                  "Visit product page | icon and caption 7276 | Visit the product home page of Parchwise for Outlook",
                  "About Parchwise | caption | About this addon | group"}));
    EXPECT_FALSE(reported());
}

// A bar whose building stops half-way (here at "Add To existing PDF...") is shown only where the
// version shows a whole one.
TEST_P(ToolbarVersionTest, ABarBuiltHalfWayShowsOnlyWhereAWholeOneWould) {
    RunOutlook(GetParam().version);
    // The title, the forward popup with its 14 rows and the export popup with its 16 go in first.
    FailNextControlAdd(App()->ActiveExplorer()->CommandBars(), 33,
                       Err(errnum::Unknown, "Method 'Add' of object 'CommandBarControls' failed"));
    so.objOutlookApp = App();
    StartingPoint(addin, false);
    expectReport("Toolbar.AddButtons", errnum::Unknown);
    const auto bar = Bar(Window());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Controls()->Count(), 3);
    EXPECT_EQ(bar->Visible(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Versions, ToolbarVersionTest,
                         testing::Values(VersionCase{"Outlook2007", "12.0.0.6423", true},
                                         VersionCase{"Outlook2010", "14.0.0.7015", false},
                                         VersionCase{"Outlook2016", "16.0.0.10000", false}),
                         ::pw::test::CaseName());

TEST_F(StandardToolbarTest, ClosingAWindowSavesThePlaceAndTheNextBarTakesItBack) {
    StartAddIn("12.0.0.6423");
    const auto first = Window();
    const auto second = sim->OpenExplorer(FolderNamed("Inbox"));
    const auto bar = Bar(second);
    bar->SetPosition(msoBarFloating);
    bar->SetRowIndex(2);
    bar->SetTop(310);
    bar->SetLeft(420);
    registry->values_.clear();
    second->Close();
    EXPECT_EQ(PositionValuesTouched("set"),
              (std::vector<std::string>{"MainTBTop", "MainTBLeft", "MainTBPosition", "MainTBRowIndex"}));
    EXPECT_EQ(Stored("MainTBPosition"), "4");

    registry->values_.clear();
    const auto third = sim->OpenExplorer(FolderNamed("Inbox"));
    EXPECT_EQ(PositionValuesTouched("query"),
              (std::vector<std::string>{"MainTBPosition", "MainTBRowIndex", "MainTBTop", "MainTBLeft"}));
    const auto reopened = Bar(third);
    EXPECT_EQ(reopened->Position(), msoBarFloating);
    EXPECT_EQ(reopened->RowIndex(), 2);
    EXPECT_EQ(reopened->Top(), 310);
    EXPECT_EQ(reopened->Left(), 420);
    EXPECT_FALSE(reported());
}

// A bar the user moved stays where it was put when a folder switch rebuilds it.
TEST_F(StandardToolbarTest, AFolderSwitchKeepsWhereTheUserPutTheBar) {
    StartAddIn("12.0.0.6423");
    Bar(Window())->SetPosition(msoBarLeft);
    Bar(Window())->SetTop(90);
    Window()->SetCurrentFolder(FolderNamed("Calendar"));
    const auto rebuilt = Bar(Window());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Position(), msoBarLeft);
    EXPECT_EQ(rebuilt->Top(), 90);
}

struct StoredPosition {
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;  // as stored; a missing value is not listed
    int position, rowIndex, top, left;
};

void PrintTo(const StoredPosition& c, std::ostream* os) {
    *os << "values={";
    for (const auto& [name, text] : c.values) *os << " " << name << "=" << test::Quoted(text);
    *os << " } position=" << c.position << " rowIndex=" << c.rowIndex << " top=" << c.top << " left=" << c.left;
}

class StoredPositionTest : public StandardToolbarTest, public testing::WithParamInterface<StoredPosition> {};

// A value that is missing, not a number or refused leaves what Office gave the new bar: docked on
// top, on the row after Office's own two bars.
TEST_P(StoredPositionTest, EachUsableValueIsTakenAndTheOthersLeaveOfficesPlace) {
    for (const auto& [name, text] : GetParam().values) WriteRegistryString(so, "RVN", name, text);
    StartAddIn();
    const auto bar = Bar(Window());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Position(), GetParam().position);
    EXPECT_EQ(bar->RowIndex(), GetParam().rowIndex);
    EXPECT_EQ(bar->Top(), GetParam().top);
    EXPECT_EQ(bar->Left(), GetParam().left);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(responder.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredPositionTest,
    testing::Values(
        StoredPosition{"NoneStored", {}, msoBarTop, 3, 52, 0},
        StoredPosition{"AllStored",
                       {{"MainTBTop", "120"}, {"MainTBLeft", "64"}, {"MainTBPosition", "3"}, {"MainTBRowIndex", "2"}},
                       msoBarBottom, 2, 120, 64},
        StoredPosition{"PositionNotANumber",
                       {{"MainTBTop", "120"}, {"MainTBLeft", "64"}, {"MainTBPosition", "top"}, {"MainTBRowIndex", "2"}},
                       msoBarTop, 2, 120, 64},
        StoredPosition{"PositionRefused",
                       {{"MainTBTop", "120"}, {"MainTBLeft", "64"}, {"MainTBPosition", "9"}, {"MainTBRowIndex", "2"}},
                       msoBarTop, 2, 120, 64},
        StoredPosition{"EmptyAndBlankValues", {{"MainTBTop", ""}, {"MainTBLeft", " 30 "}}, msoBarTop, 3, 52, 30},
        StoredPosition{
            "PastThirtyTwoBits", {{"MainTBLeft", "4294967296"}, {"MainTBTop", "-12"}}, msoBarTop, 3, -12, 0}),
    ::pw::test::CaseName());

TEST_F(StandardToolbarTest, APlaceThatCannotBeSavedIsLeftUnsavedQuietly) {
    StartAddIn();
    registry->FailNext("RegSetValueExW", registry::ERROR_ACCESS_DENIED);
    Bar(Window())->SetTop(77);
    Window()->Close();
    EXPECT_EQ(Stored("MainTBTop"), "missing");
    EXPECT_EQ(Stored("MainTBLeft"), "0");
    EXPECT_FALSE(reported());
}

struct SelectionCase {
    const char* name;
    std::vector<std::string> subjects;
    const char* failing;  // an Outlook member that fails while the selection is read, or nothing
    bool multiple;        // the flag afterwards
    std::vector<std::string> rows;  // the Export popup's rows the user sees afterwards
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << std::boolalpha << "subjects=" << test::QuotedList(c.subjects) << " failing=" << test::Quoted(c.failing)
        << " multiple=" << c.multiple << " rows=" << test::QuotedList(c.rows);
}

const std::vector<std::string> kSingleRows = {
    "As Adobe Portable document (*.pdf)", "As Paper Specification document (*.xps)", "As Word document (*.doc)",
    "As Word 2007 Document (*.docx)",     "As web-archive document (*.mht)",         "As filtered web-page (*.htm)",
    "As Rich Text (*.rtf)",               "As Open Document (*.odt)"};
const std::vector<std::string> kMultipleRows = {
    "Each item to Adobe Portable document (*.pdf)",
    "Each item to Paper Specification document (*.xps)",
    "Each item to Word document (*.doc)",
    "Each item to Word 2007 (*.docx)",
    "Each item to web-archive document (*.mht)",
    "Each item to filtered web-page (*.htm)",
    "Each item to Rich Text (*.rtf)",
    "Each item to Open Document (*.odt)",
    "Merge all items to a single Adobe Portable document (*.pdf)",
    "Merge all items to a single Paper Specification document (*.xps)",
    "Merge all items to a single Word document (*.doc)",
    "Merge all items to a Word 2007 Document (*.docx)",
    "Merge all items to a single web-archive document (*.mht)",
    "Merge all items to a single filtered web-page (*.htm)",
    "Merge all items to a Rich Text (*.rtf)",
    "Merge all items to an Open Document (*.odt)"};

class SelectionChangeTest : public StandardToolbarTest, public testing::WithParamInterface<SelectionCase> {};

// From two selected items (several-item rows, flag set) to the case's selection.
TEST_P(SelectionChangeTest, ThePopupsTheFlagAndTheRibbonFollowTheSelection) {
    StartAddIn();
    SelectInbox({"Alpha", "Beta"});
    const int invalidations = ribbon->Invalidations();
    if (GetParam().failing) sim->FailNext(GetParam().failing, Err(errnum::Unknown, "The operation failed."));
    SelectInbox(GetParam().subjects);
    EXPECT_EQ(addin.blnMultipleSelection, GetParam().multiple);
    EXPECT_EQ(GetMultipleItemsVisibity(addin), GetParam().multiple);
    EXPECT_EQ(GetSingleItemVisibity(addin), !GetParam().multiple);
    EXPECT_EQ(test::VisibleRows(*Popup("Export...")), GetParam().rows);
    std::vector<std::string> forwardRows = GetParam().rows;
    std::erase_if(forwardRows, [](const std::string& row) { return row.ends_with("(*.htm)"); });
    EXPECT_EQ(test::VisibleRows(*Popup("Attach and Forward...")), forwardRows);
    EXPECT_EQ(ribbon->Invalidations(), invalidations + 1);
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionChangeTest,
    testing::Values(SelectionCase{"Nothing", {}, nullptr, false, {}},
                    SelectionCase{"OneItem", {"Gamma"}, nullptr, false, kSingleRows},
                    SelectionCase{"ThreeItems", {"Alpha", "Beta", "Gamma"}, nullptr, true, kMultipleRows},
                    SelectionCase{"CountUnreadable", {"Alpha", "Beta", "Gamma"}, "Selection.Count", false, {}},
                    // An item that cannot be taken changes nothing.
                    SelectionCase{"ItemUnreadable", {"Gamma"}, "Selection.Item", true, kMultipleRows}),
    ::pw::test::CaseName());

// Window A with one item selected, window B with three: turning to a window brings its own state.
TEST_F(StandardToolbarTest, TheStateFollowsTheWindowTheUserTurnsTo) {
    StartAddIn("12.0.0.6423");
    std::vector<int> counts;
    auto commands = recorded.Commands();
    auto noting = std::make_shared<ExportCommands>(*commands);
    noting->ExportSelectedItemsSingleMode = [&](SharedObjects& s, std::int16_t format) {
        counts.push_back(s.objOutlookApp->ActiveExplorer()->Selection()->Count());
        commands->ExportSelectedItemsSingleMode(s, format);
    };
    addin.exportCommands = noting;
    const auto a = Window();
    SelectInbox({"Alpha"});
    const auto b = sim->OpenExplorer(FolderNamed("Inbox"));
    SelectInbox({"Alpha", "Beta", "Gamma"});
    a->Activate();
    EXPECT_FALSE(addin.blnMultipleSelection);
    EXPECT_EQ(test::VisibleRows(*std::dynamic_pointer_cast<CommandBarPopup>(FindControl(Bar(a), "Export..."))),
              kSingleRows);
    const int invalidations = ribbon->Invalidations();
    b->Activate();
    EXPECT_TRUE(addin.blnMultipleSelection);
    EXPECT_EQ(ribbon->Invalidations(), invalidations + 1);
    EXPECT_EQ(test::VisibleRows(*std::dynamic_pointer_cast<CommandBarPopup>(FindControl(Bar(b), "Export..."))),
              kMultipleRows);
    Click(b, "Export.../Each item to Adobe Portable document (*.pdf)");
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"ExportSelectedItemsSingleMode 17"});
    EXPECT_EQ(counts, std::vector<int>{3});
}

struct ButtonCase {
    const char* name;
    const char* path;
    std::string effect;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "path=" << test::Quoted(c.path) << " effect=" << test::Quoted(c.effect); }

class ToolbarButtonTest : public StandardToolbarTest, public testing::WithParamInterface<ButtonCase> {
protected:
    // What the user saw happen: commands run, forms and boxes shown, pages or documents opened.
    std::string Effect() const {
        std::string effect;
        for (const auto& call : recorded.calls) effect += "command " + call + ";";
        for (const auto& form : responder.formsShown) effect += "form " + form + ";";
        for (const auto& box : responder.boxes) effect += "box " + box.prompt + ";";
        for (const auto& call : launcher->calls_) effect += "open " + call.program + ";";
        return effect;
    }
};

TEST_P(ToolbarButtonTest, AButtonOfTheBarDoesItsOneThing) {
    StartAddIn("12.0.0.6423");
    Click(Window(), GetParam().path);
    std::string expected = GetParam().effect;
    if (expected == "video") expected = "open " + so.identity.videoTourPage + ";";
    if (expected == "product") expected = "open " + so.identity.productPage + ";";
    EXPECT_EQ(Effect(), expected);
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolbarButtonTest,
    testing::Values(ButtonCase{"AddToExistingPdf", "Add To existing PDF...", "command AddItemsToExistingPDF;"},
                    ButtonCase{"Settings", "Settings", "form fSettings;"},
                    ButtonCase{"Automation", "Automation", "form frmAuto;"},
                    // Without "Parchwise.pdf" beside the add-in nothing happens.
                    ButtonCase{"HelpTopicsWithoutTheDocument", "Help/Help Topics", ""},
                    ButtonCase{"VideoTour", "Help/Video Tour", "video"},
                    ButtonCase{"ProductPage", "Help/Visit product page", "product"},
                    ButtonCase{"About", "Help/About Parchwise", "form fAbout;"}),
    ::pw::test::CaseName());

TEST_F(StandardToolbarTest, TheBarsDialogsAreOneSharedInstanceEach) {
    StartAddIn("12.0.0.6423");
    std::vector<const forms::Form*> shown;
    responder.watchForms([&](forms::Form& form) { shown.push_back(&form); });
    Click(Window(), "Settings");
    Window()->SetCurrentFolder(FolderNamed("Tasks"));
    Click(Window(), "Settings");
    Click(Window(), "Help/About Parchwise");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
}

TEST_F(StandardToolbarTest, HelpTopicsOpensTheDocumentBesideTheAddIn) {
    StartAddIn("12.0.0.6423");
    const std::string document = own.file("Parchwise.pdf");
    Touch(document);
    Click(Window(), "Help/Help Topics");
    ASSERT_EQ(launcher->calls_.size(), 1u);
    EXPECT_EQ(launcher->calls_[0].kind, "ShellExecute");
    EXPECT_EQ(launcher->calls_[0].program, document);
}

// Bars of the add-in's name that an earlier run left on the window go with the add-in's own.
TEST_F(StandardToolbarTest, RemovingTheBarSweepsEveryBarOfItsNameAndCanBeRepeated) {
    StartAddIn();
    const auto bars = Window()->CommandBars();
    bars->Add("Parchwise", msoBarTop, false, true);
    bars->Add("Parchwise", msoBarTop, false, true);
    const auto wrapper = Wrapper(Window());
    ASSERT_EQ(Bars(Window()).size(), 3u);
    wrapper->StandardTB()->subRemoveButtons();
    EXPECT_TRUE(Bars(Window()).empty());
    EXPECT_EQ(bars->Count(), 2);
    wrapper->StandardTB()->subRemoveButtons();
    Window()->SetCurrentFolder(FolderNamed("Inbox"));
    EXPECT_EQ(Bars(Window()).size(), 1u);
    EXPECT_FALSE(reported());
}

// The user clicks a row whose export lets Outlook turn its message loop, and meanwhile switches the
// folder: the popup that was clicked is removed during its own click.
TEST_F(StandardToolbarTest, APopupRemovedDuringItsOwnClickFinishesTheClick) {
    StartAddIn();
    SelectInbox({"Alpha"});
    auto commands = std::make_shared<ExportCommands>(*recorded.Commands());
    const auto record = commands->ExportSelectedItemsSingleMode;
    commands->ExportSelectedItemsSingleMode = [&](SharedObjects& s, std::int16_t format) {
        Window()->SetCurrentFolder(FolderNamed("Calendar"));
        record(s, format);
    };
    addin.exportCommands = commands;
    const auto row = Button(Window(), "Export.../As Rich Text (*.rtf)");
    ClickButton(row);
    EXPECT_EQ(recorded.calls, std::vector<std::string>{"ExportSelectedItemsSingleMode 6"});
    EXPECT_THROW((void)row->Caption(), Err);
    EXPECT_EQ(Bars(Window()).size(), 1u);
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
