/*
 * Tests FormatPopup, the Export and Attach-and-Forward popups the add-in puts on a command bar. It
 * covers the rows each popup is built with, how those rows follow single and multiple selection,
 * removal, and how a failure while adding controls or running a click is reported. It also checks
 * which entry point, with which format number, each row calls. The fixture joins an AddInState
 * over the shared objects, a simulated command-bar set with one bar, and a RecordedCommands that
 * logs each call as "entry number". Rows are compared as text through Describe and VisibleRows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/FormatPopup.h"
#include "platform/commandbars/SimCommandBars.h"
#include "tests/addin/BarReadBack.h"
#include "tests/addin/RecordedCommands.h"
#include "tests/support/CaseName.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

using namespace commandbars;

// The Export popup's rows top to bottom as the user sees them once it is built.
const std::vector<std::string> kExportRows = {
    "As Adobe Portable document (*.pdf) | icon and caption 6069 | Export the selected itme to Adobe Portable document "
    "(*.pdf)",
    "As Paper Specification document (*.xps) | caption | Export the selected item to Paper Specification document "
    "(*.xps)",
    "As Word document (*.doc) | icon and caption 6713 | Export the selected item to Microsoft Word document (*.doc)",
    "As Word 2007 Document (*.docx) | caption | Export the selected item to Word 2007 Document (*.docx)",
    "As web-archive document (*.mht) | caption | Export the selected itme to web-archive document (*.mht)",
    "As filtered web-page (*.htm) | icon and caption 3794 | Export the selected itme to filtered web-page (*.htm)",
    "As Rich Text (*.rtf) | caption | Export the selected item to Rich Text (*.rtf)",
    "As Open Document (*.odt) | caption | Export the selected item to Open Document (*.odt)",
    "Merge all items to a single Adobe Portable document (*.pdf) | icon and caption 6069 | Merge and export the "
    "selected item to a single Adobe Portable document (*.pdf) | group",
    "Merge all items to a single Paper Specification document (*.xps) | caption | Merge and export the selected items "
    "to a single Paper Specification document (*.xps)",
    "Merge all items to a single Word document (*.doc) | icon and caption 6713 | Merge and export the selected items "
    "to a single Microsoft Word documents (*.doc)",
    "Merge all items to a Word 2007 Document (*.docx) | caption | Merge and export the selected items to a single Word "
    "2007 Document (*.docx)",
    "Merge all items to a single web-archive document (*.mht) | caption | Merge and export the selected items to a "
    "single web-archive document (*.mht)",
    "Merge all items to a single filtered web-page (*.htm) | icon and caption 3794 | Merge and export the selected "
    "items to a single filtered web page (*.htm)",
    "Merge all items to a Rich Text (*.rtf) | caption | Merge and export the selected items to a single Rich Text "
    "(*.rtf)",
    "Merge all items to an Open Document (*.odt) | caption | Merge and export the selected items to a single Open "
    "Document (*.odt)",
};

// The captions of the first eight rows, the only rows visible in single mode.
const std::vector<std::string> kSingleCaptions = {
    "As Adobe Portable document (*.pdf)", "As Paper Specification document (*.xps)", "As Word document (*.doc)",
    "As Word 2007 Document (*.docx)",     "As web-archive document (*.mht)",         "As filtered web-page (*.htm)",
    "As Rich Text (*.rtf)",               "As Open Document (*.odt)"};
// In multiple mode the same eight rows take these captions instead, in the same order.
const std::vector<std::string> kMultipleCaptions = {
    "Each item to Adobe Portable document (*.pdf)", "Each item to Paper Specification document (*.xps)",
    "Each item to Word document (*.doc)",           "Each item to Word 2007 (*.docx)",
    "Each item to web-archive document (*.mht)",    "Each item to filtered web-page (*.htm)",
    "Each item to Rich Text (*.rtf)",               "Each item to Open Document (*.odt)"};
// The merge rows' captions, the same in both modes.
const std::vector<std::string> kMergeCaptions = {
    "Merge all items to a single Adobe Portable document (*.pdf)",
    "Merge all items to a single Paper Specification document (*.xps)",
    "Merge all items to a single Word document (*.doc)",
    "Merge all items to a Word 2007 Document (*.docx)",
    "Merge all items to a single web-archive document (*.mht)",
    "Merge all items to a single filtered web-page (*.htm)",
    "Merge all items to a Rich Text (*.rtf)",
    "Merge all items to an Open Document (*.odt)"};

// The same without the filtered web-page rows: what the Attach-and-Forward popup shows.
std::vector<std::string> WithoutWebPages(std::vector<std::string> rows) {
    // Drops every row containing "(*.htm)", both the single and the merged web-page row, so the 16
    // export rows become the 14 forward rows.
    std::erase_if(rows, [](const std::string& row) { return row.find("(*.htm)") != std::string::npos; });
    return rows;
}

// Returns a followed by b, matching the order of visible rows in multiple mode.
std::vector<std::string> Joined(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> rows = a;
    rows.insert(rows.end(), b.begin(), b.end());
    return rows;
}

// Selects which popup kind Build creates.
enum class Which { Export, Forward };

class FormatPopupTest : public test::SharedObjectsBed {
protected:
    // The recorder stands in for the export commands, so each click adds a line to recorded.calls
    // instead of exporting anything. A single bar is created for every popup the test builds.
    FormatPopupTest() {
        addin.exportCommands = recorded.Commands();
        bar = bars->Add("Parchwise", msoBarTop, false, true);
    }

    // Each call adds one more popup control to the same bar, so a test that builds twice has two
    // popups on it.
    std::shared_ptr<FormatPopup> Build(Which which) {
        auto popup = std::make_shared<FormatPopup>(addin, which == Which::Export ? ExportPopupKind() : ForwardPopupKind());
        popup->subAddButtons(bar, true);
        return popup;
    }

    // Only the captions of the rows currently shown, top to bottom.
    std::vector<std::string> Visible(const FormatPopup& popup) const { return test::VisibleRows(*popup.mnuPopup()); }

    // The add-in state is built over the bed's shared objects, so reports and settings go through
    // the same place the checks read.
    AddInState addin{so};
    std::shared_ptr<CommandBars> bars = MakeSimCommandBars();
    std::shared_ptr<CommandBar> bar;
    test::RecordedCommands recorded;
};

// The bar holds exactly one control, the popup, which starts a group; inside it all 16 rows are
// built and shown in single mode.
TEST_F(FormatPopupTest, TheExportPopupIsBuiltWithItsSixteenRowsAllShownInSingleMode) {
    const auto popup = Build(Which::Export);
    ASSERT_EQ(bar->Controls()->Count(), 1);
    EXPECT_EQ(test::Describe(*bar->Controls()->Item(1)), "Export... > | group");
    EXPECT_EQ(test::Describe(*popup->mnuPopup()->Controls()), kExportRows);
    EXPECT_FALSE(reported());
}

TEST_F(FormatPopupTest, TheForwardPopupHasTheSameRowsWithoutTheFilteredWebPages) {
    const auto popup = Build(Which::Forward);
    EXPECT_EQ(test::Describe(*bar->Controls()->Item(1)), "Attach and Forward... > | group");
    EXPECT_EQ(test::Describe(*popup->mnuPopup()->Controls()), WithoutWebPages(kExportRows));
}

// Multiple mode shows 16 rows, the eight "Each item" rows and then the eight merge rows. Single
// mode shows only the eight single rows and hides the merge rows. HideAll hides every row but
// leaves the captions of the last mode set.
TEST_F(FormatPopupTest, TheRowsFollowTheModesAndTheMergeCaptionsNeverChange) {
    const auto popup = Build(Which::Export);
    popup->ShowRelevantButtons(true);
    EXPECT_EQ(Visible(*popup), Joined(kMultipleCaptions, kMergeCaptions));
    popup->ShowRelevantButtons(false);
    EXPECT_EQ(Visible(*popup), kSingleCaptions);
    popup->ShowRelevantButtons(true);
    popup->HideAll();
    EXPECT_TRUE(Visible(*popup).empty());
    // Hidden rows keep their captions; the popup itself stays on the bar.
    EXPECT_EQ(popup->mnuPopup()->Controls()->Item(1)->Caption(), kMultipleCaptions[0]);
    EXPECT_TRUE(popup->mnuPopup()->Visible());
    popup->ShowRelevantButtons(false);
    EXPECT_EQ(Visible(*popup), kSingleCaptions);
}

// After RemoveButtons the bar is empty and mnuPopup is null. A row fetched earlier now throws Err
// on access because its control is gone, and a second RemoveButtons does nothing.
TEST_F(FormatPopupTest, RemovingTwiceOrAfterTheBarWentShowsNothingAndLeavesNothing) {
    const auto popup = Build(Which::Export);
    const auto row = popup->mnuPopup()->Controls()->Item(1);
    popup->RemoveButtons();
    EXPECT_EQ(bar->Controls()->Count(), 0);
    EXPECT_FALSE(popup->mnuPopup());
    EXPECT_THROW((void)row->Caption(), Err);
    popup->RemoveButtons();

    // Once the bar itself is deleted, removing, hiding and switching the mode on a popup built on
    // it must neither throw nor report.
    const auto other = Build(Which::Forward);
    bar->Delete();
    other->RemoveButtons();
    other->HideAll();
    other->ShowRelevantButtons(true);
    EXPECT_FALSE(reported());
}

TEST_F(FormatPopupTest, APopupThatCannotBeAddedIsReportedOnceAndHasNoRows) {
    // Add number 0 is the popup itself, so nothing is built. The failure is reported once under
    // the forward popup's name, and the later calls on the empty popup do nothing.
    FailNextControlAdd(bars, 0, Err(errnum::Unknown, "Method 'Add' of object 'CommandBarControls' failed"));
    const auto popup = Build(Which::Forward);
    expectReport("ForwardAsAttachment.AddButtons", errnum::Unknown);
    EXPECT_FALSE(popup->mnuPopup());
    EXPECT_EQ(bar->Controls()->Count(), 0);
    popup->HideAll();
    popup->ShowRelevantButtons(true);
    popup->RemoveButtons();
}

TEST_F(FormatPopupTest, ARowThatCannotBeAddedStopsTheBuildingAndKeepsTheRowsBefore) {
    // Worked count: add 0 is the popup, adds 1 and 2 are the first two rows, and add 3 fails.
    // Building stops there, so exactly two rows exist, no merge rows, and both modes show only
    // their first two captions.
    FailNextControlAdd(bars, 3, Err(errnum::Unknown, "Method 'Add' of object 'CommandBarControls' failed"));
    const auto popup = Build(Which::Export);
    expectReport("ExportToFile.AddButtons", errnum::Unknown);
    EXPECT_EQ(Visible(*popup), (std::vector<std::string>(kSingleCaptions.begin(), kSingleCaptions.begin() + 2)));
    popup->ShowRelevantButtons(true);
    EXPECT_EQ(Visible(*popup), (std::vector<std::string>(kMultipleCaptions.begin(), kMultipleCaptions.begin() + 2)));
}

// What escapes an entry point reaches neither Office nor the user as a crash: it is reported.
TEST_F(FormatPopupTest, AnErrorEscapingAClickIsReportedAndStaysInTheAddIn) {
    // Row 9 is the first merge row, so the click reaches the throwing
    // ExportSelectedItemsMergeMode. The std::runtime_error must not leave ClickButton and is
    // reported as an unknown error under ExportToFile.Click.
    auto commands = std::make_shared<ExportCommands>();
    commands->ExportSelectedItemsMergeMode = [](SharedObjects&, std::int16_t) { throw std::runtime_error("lost"); };
    addin.exportCommands = commands;
    const auto popup = Build(Which::Export);
    const auto row = std::dynamic_pointer_cast<CommandBarButton>(popup->mnuPopup()->Controls()->Item(9));
    EXPECT_NO_THROW(ClickButton(row));
    expectReport("ExportToFile.Click", errnum::Unknown);
}

// call is the line the recorder should hold: the entry point's name, a space, then the format
// number.
struct ClickCase {
    const char* name;
    Which popup;
    int row;  // counted from 1, top to bottom
    const char* call;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << "popup=" << (c.popup == Which::Export ? "Export" : "Forward") << " row=" << c.row << " call=" << test::Quoted(c.call);
}

class PopupClickTest : public FormatPopupTest, public testing::WithParamInterface<ClickCase> {};

// A format row calls the same entry point with the same number whatever its caption says.
TEST_P(PopupClickTest, ARowCallsItsEntryPointWithItsFormatInEitherMode) {
    const auto popup = Build(GetParam().popup);
    const auto row = std::dynamic_pointer_cast<CommandBarButton>(popup->mnuPopup()->Controls()->Item(GetParam().row));
    ClickButton(row);
    popup->ShowRelevantButtons(true);
    ClickButton(row);
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{GetParam().call, GetParam().call}));
}

// The trailing space makes starts_with match the whole entry name, so the two prefixes cannot be
// confused with each other.
constexpr const char* kForwardEach = "AttachAndForwardSelectedItemsSingleMode ";
constexpr const char* kForwardMerged = "AttachAndForwardSelectedItemsMergeMode ";

// The forward popup has no web-page rows, so from its sixth row on its numbers shift against the
// export popup: rtf and odt are rows 6 and 7, and the merged rows start at 8. Each format keeps
// the same number in both popups.
INSTANTIATE_TEST_SUITE_P(
    Rows, PopupClickTest,
    testing::Values(
        ClickCase{"ExportPdf", Which::Export, 1, "ExportSelectedItemsSingleMode 17"},
        ClickCase{"ExportXps", Which::Export, 2, "ExportSelectedItemsSingleMode 18"},
        ClickCase{"ExportDoc", Which::Export, 3, "ExportSelectedItemsSingleMode 0"},
        ClickCase{"ExportDocx", Which::Export, 4, "ExportSelectedItemsSingleMode 16"},
        ClickCase{"ExportMht", Which::Export, 5, "ExportSelectedItemsSingleMode 9"},
        ClickCase{"ExportHtm", Which::Export, 6, "ExportSelectedItemsSingleMode 10"},
        ClickCase{"ExportRtf", Which::Export, 7, "ExportSelectedItemsSingleMode 6"},
        ClickCase{"ExportOdt", Which::Export, 8, "ExportSelectedItemsSingleMode 23"},
        ClickCase{"ExportMergedPdf", Which::Export, 9, "ExportSelectedItemsMergeMode 17"},
        ClickCase{"ExportMergedXps", Which::Export, 10, "ExportSelectedItemsMergeMode 18"},
        ClickCase{"ExportMergedDoc", Which::Export, 11, "ExportSelectedItemsMergeMode 0"},
        ClickCase{"ExportMergedDocx", Which::Export, 12, "ExportSelectedItemsMergeMode 16"},
        ClickCase{"ExportMergedMht", Which::Export, 13, "ExportSelectedItemsMergeMode 9"},
        ClickCase{"ExportMergedHtm", Which::Export, 14, "ExportSelectedItemsMergeMode 10"},
        ClickCase{"ExportMergedRtf", Which::Export, 15, "ExportSelectedItemsMergeMode 6"},
        ClickCase{"ExportMergedOdt", Which::Export, 16, "ExportSelectedItemsMergeMode 23"},
        ClickCase{"ForwardPdf", Which::Forward, 1, "AttachAndForwardSelectedItemsSingleMode 17"},
        ClickCase{"ForwardXps", Which::Forward, 2, "AttachAndForwardSelectedItemsSingleMode 18"},
        ClickCase{"ForwardDoc", Which::Forward, 3, "AttachAndForwardSelectedItemsSingleMode 0"},
        ClickCase{"ForwardDocx", Which::Forward, 4, "AttachAndForwardSelectedItemsSingleMode 16"},
        ClickCase{"ForwardMht", Which::Forward, 5, "AttachAndForwardSelectedItemsSingleMode 9"},
        ClickCase{"ForwardRtf", Which::Forward, 6, "AttachAndForwardSelectedItemsSingleMode 6"},
        ClickCase{"ForwardOdt", Which::Forward, 7, "AttachAndForwardSelectedItemsSingleMode 23"},
        ClickCase{"ForwardMergedPdf", Which::Forward, 8, "AttachAndForwardSelectedItemsMergeMode 17"},
        ClickCase{"ForwardMergedXps", Which::Forward, 9, "AttachAndForwardSelectedItemsMergeMode 18"},
        ClickCase{"ForwardMergedDoc", Which::Forward, 10, "AttachAndForwardSelectedItemsMergeMode 0"},
        ClickCase{"ForwardMergedDocx", Which::Forward, 11, "AttachAndForwardSelectedItemsMergeMode 16"},
        ClickCase{"ForwardMergedMht", Which::Forward, 12, "AttachAndForwardSelectedItemsMergeMode 9"},
        ClickCase{"ForwardMergedRtf", Which::Forward, 13, "AttachAndForwardSelectedItemsMergeMode 6"},
        ClickCase{"ForwardMergedOdt", Which::Forward, 14, "AttachAndForwardSelectedItemsMergeMode 23"}),
    ::pw::test::CaseName());

// Whatever row of the Attach-and-Forward popup is clicked, a forwarded document is never a web page.
TEST_F(FormatPopupTest, NoForwardRowPassesTheFilteredWebPage) {
    // Clicks all 14 rows in order. Every call must go to one of the two forward entry points, and
    // none may end in " 10", the number the export cases give the filtered web-page rows.
    const auto popup = Build(Which::Forward);
    const auto rows = popup->mnuPopup()->Controls();
    for (int i = 1; i <= rows->Count(); ++i) ClickButton(std::dynamic_pointer_cast<CommandBarButton>(rows->Item(i)));
    ASSERT_EQ(recorded.calls.size(), 14u);
    for (const auto& call : recorded.calls) {
        EXPECT_TRUE(call.starts_with(kForwardEach) || call.starts_with(kForwardMerged)) << call;
        EXPECT_FALSE(call.ends_with(" 10")) << call;
    }
}

}  // namespace
}  // namespace pw
