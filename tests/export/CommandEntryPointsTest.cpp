#include <gtest/gtest.h>

#include "export/CommandEntryPoints.h"
#include "tests/export/ExportFixture.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBatchMessage = "Exporting several items one by one is not available in this build.";
constexpr const char* kMergeMessage = "Merging several items into one document is not available in this build.";
constexpr const char* kAddMessage = "Adding items to an existing PDF is not available in this build.";

// Three mails in the inbox, Outlook running with its explorer in front.
class CommandEntryPointsTest : public test::ExportFixture {
protected:
    CommandEntryPointsTest() {
        for (const char* subject : {"Alpha", "Beta", "Gamma"})
            Put(std::string(subject) + ".eml", test::ItemText("IPM.Note", subject));
        StartOutlook();
        Draw({{12345, test::kHtmlNumber}});
    }

    void Select(std::initializer_list<const char*> subjects) {
        std::vector<std::shared_ptr<outlook::Item>> items;
        for (const char* subject : subjects) items.push_back(Find(subject));
        sim->Select(items);
    }

    // The subject of the item whose HTML was handed to the executable, read back from the HTML.
    std::string ExportedSubject() const {
        const std::string html = test::ReadAll(Temp("12345.htm"));
        const std::string label = "<b>Subject:</b></td><td>";
        const auto at = html.find(label);
        if (at == std::string::npos) return {};
        return html.substr(at + label.size(), html.find("</td>", at + label.size()) - at - label.size());
    }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : responder.boxes) prompts.push_back(box.prompt);
        return prompts;
    }

    // A forward draws the number of its own folder first, then the item HTML's.
    void DrawForForward() { Draw({{4711000, test::kTempAttachments}, {12345, test::kHtmlNumber}}); }

    std::string ForwardLine(const std::string& subject) const {
        return Temp("12345.htm") + " " + Temp("4711000_Forward/" + subject) + " 17 -1 ";
    }
};

TEST_F(CommandEntryPointsTest, TheExplorersFirstSelectedItemIsTheCurrentItem) {
    Select({"Beta", "Gamma"});
    responder.chooseFile(Temp("Beta.pdf"));
    subSaveToFile(so, 17);
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(ExportedSubject(), "Beta");
    EXPECT_EQ(Started(), std::vector<std::string>{Temp("12345.htm") + " " + Temp("Beta") + " 17 0 "});
}

TEST_F(CommandEntryPointsTest, AnExplorerInFrontOfAnInspectorWins) {
    sim->OpenInspector(Find("Alpha"));
    so.objOutlookApp->ActiveExplorer()->Activate();
    Select({"Gamma"});
    DrawForForward();
    subAttachAndForward(so, 17);
    EXPECT_EQ(ExportedSubject(), "Gamma");
    EXPECT_EQ(Started(), std::vector<std::string>{ForwardLine("Gamma")});
}

TEST_F(CommandEntryPointsTest, AnExplorerWithNothingSelectedDoesNothingEvenWithAnInspectorOpen) {
    sim->OpenInspector(Find("Alpha"));
    so.objOutlookApp->ActiveExplorer()->Activate();
    subSaveToFile(so, 17);
    subAttachAndForward(so, 17);
    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(reported());
}

TEST_F(CommandEntryPointsTest, AnInspectorInFrontGivesItsItem) {
    Select({"Beta"});
    sim->OpenInspector(Find("Alpha"));
    DrawForForward();
    subAttachAndForward(so, 17);
    EXPECT_EQ(ExportedSubject(), "Alpha");
    // Forwarding asks nothing: the executable starts at once with the forward flag.
    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_EQ(Started(), std::vector<std::string>{ForwardLine("Alpha")});
}

TEST_F(CommandEntryPointsTest, WithoutAnyWindowNothingHappens) {
    sim->CloseAllWindows();
    EXPECT_FALSE(IsExplorerActive(so));
    subSaveToFile(so, 17);
    subAttachAndForward(so, 17);
    AddItemsToExistingPDF(so);
    EXPECT_TRUE(responder.fileRequests.empty());
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(reported());
}

TEST_F(CommandEntryPointsTest, TheActiveWindowsKindTellsExplorerFromInspector) {
    EXPECT_TRUE(IsExplorerActive(so));
    sim->OpenInspector(Find("Alpha"));
    EXPECT_FALSE(IsExplorerActive(so));
    sim->CloseInspectors();
    EXPECT_TRUE(IsExplorerActive(so));
    so.objOutlookApp.reset();
    EXPECT_FALSE(IsExplorerActive(so));
}

struct SingleModeCase {
    const char* name;
    bool forward;
    std::vector<const char*> selected;
    int dialogs;
    std::vector<std::string> prompts;
    bool started;
};

void PrintTo(const SingleModeCase& c, std::ostream* os) { *os << c.name; }

class SingleModeTest : public CommandEntryPointsTest, public testing::WithParamInterface<SingleModeCase> {};

TEST_P(SingleModeTest, OneItemIsExportedAndSeveralGoToTheBatchExport) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<outlook::Item>> items;
    for (const char* subject : c.selected) items.push_back(Find(subject));
    sim->Select(items);
    responder.chooseFile(Temp("Out.pdf"));
    if (c.forward) DrawForForward();
    if (c.forward) AttachAndForwardSelectedItemsSingleMode(so, 17);
    else ExportSelectedItemsSingleMode(so, 17);
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    EXPECT_EQ(Prompts(), c.prompts);
    EXPECT_EQ(!Started().empty(), c.started);
    if (c.started) {
        EXPECT_EQ(Started(), std::vector<std::string>{c.forward ? ForwardLine("Alpha")
                                                                : Temp("12345.htm") + " " + Temp("Out") + " 17 0 "});
    } else {
        // Nothing was saved for a command that did nothing.
        EXPECT_FALSE(fs::exists(Temp("12345.htm")));
    }
    if (!c.prompts.empty()) {
        EXPECT_EQ(responder.boxes[0].title, "Parchwise for Outlook");
        EXPECT_EQ(responder.boxes[0].icon(), forms::vbExclamation);
    }
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SingleModeTest,
    testing::Values(SingleModeCase{"ExportNone", false, {}, 0, {}, false},
                    SingleModeCase{"ExportOne", false, {"Alpha"}, 1, {}, true},
                    SingleModeCase{"ExportThree", false, {"Alpha", "Beta", "Gamma"}, 0, {kBatchMessage}, false},
                    SingleModeCase{"ForwardNone", true, {}, 0, {}, false},
                    SingleModeCase{"ForwardOne", true, {"Alpha"}, 0, {}, true},
                    SingleModeCase{"ForwardThree", true, {"Alpha", "Beta", "Gamma"}, 0, {kBatchMessage}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandEntryPointsTest, MergeCommandsPassOnTheSelectionWhateverItsCount) {
    ExportSelectedItemsMergeMode(so, 17);
    Select({"Alpha", "Beta"});
    AttachAndForwardSelectedItemsMergeMode(so, 0);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kMergeMessage, kMergeMessage}));
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(reported());
}

TEST_F(CommandEntryPointsTest, AddingToAPdfTakesTheSelectionOrTheOpenItem) {
    AddItemsToExistingPDF(so);  // explorer, nothing selected
    EXPECT_TRUE(responder.boxes.empty());
    Select({"Alpha", "Beta"});
    AddItemsToExistingPDF(so);
    sim->OpenInspector(Find("Gamma"));
    sim->Select({});
    AddItemsToExistingPDF(so);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kAddMessage, kAddMessage}));
    EXPECT_FALSE(reported());
}

struct NoExplorerCase {
    const char* label;
    void (*command)(SharedObjects&, std::int16_t);
};

void PrintTo(const NoExplorerCase& c, std::ostream* os) { *os << c.label; }

class NoExplorerTest : public CommandEntryPointsTest, public testing::WithParamInterface<NoExplorerCase> {};

TEST_P(NoExplorerTest, SelectionCommandsReportAMissingExplorer) {
    sim->CloseAllWindows();
    GetParam().command(so, 17);
    expectReport(GetParam().label, errnum::ObjectNotSet);
    EXPECT_TRUE(Started().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoExplorerTest,
    testing::Values(NoExplorerCase{"Main.ExportSelectedItemsSingleMode", &ExportSelectedItemsSingleMode},
                    NoExplorerCase{"modMain.AttachAndForwardSelectedItemsSingleMode",
                                   &AttachAndForwardSelectedItemsSingleMode},
                    NoExplorerCase{"Main.ExportSelectedItemsMergeMode", &ExportSelectedItemsMergeMode},
                    NoExplorerCase{"Main.AttachAndForwardSelectedItemsMergeMode", &AttachAndForwardSelectedItemsMergeMode}));

TEST_F(CommandEntryPointsTest, TwoForwardsOfOneSubjectEachConvertIntoAFolderOfTheirOwn) {
    Select({"Alpha"});
    // The second forward draws the first one's folder number again: taken, so drawn anew.
    Draw({{4711000, test::kTempAttachments}, {12345, test::kHtmlNumber}, {4711000, test::kTempAttachments},
          {4711001, test::kTempAttachments}, {12346, test::kHtmlNumber}});
    subAttachAndForward(so, 17);
    subAttachAndForward(so, 17);
    EXPECT_EQ(Started(), (std::vector<std::string>{Temp("12345.htm") + " " + Temp("4711000_Forward/Alpha") + " 17 -1 ",
                                                   Temp("12346.htm") + " " + Temp("4711001_Forward/Alpha") + " 17 -1 "}));
    EXPECT_TRUE(fs::is_directory(Temp("4711000_Forward")));
    EXPECT_TRUE(fs::is_directory(Temp("4711001_Forward")));
    EXPECT_FALSE(reported());
}

TEST_F(CommandEntryPointsTest, AForwardOutlookCannotSaveLeavesNoFolder) {
    Select({"Alpha"});
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    subAttachAndForward(so, 17);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(fs::is_empty(Temp()));
}

TEST_F(CommandEntryPointsTest, ForwardingNoItemDoesNothing) {
    ForwardSingleItem(so, nullptr, 17);
    EXPECT_TRUE(Started().empty());
    EXPECT_FALSE(reported());
}

}  // namespace
}  // namespace pw
