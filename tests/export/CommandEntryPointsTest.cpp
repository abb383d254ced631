#include <gtest/gtest.h>

#include "export/CommandEntryPoints.h"
#include "tests/export/ExportBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

namespace fs = std::filesystem;


// Three mails in the inbox, Outlook running with its explorer in front.
class CommandEntryPointsTest : public test::ExportBed {
protected:
    CommandEntryPointsTest() {
        for (const char* subject : {"Alpha", "Beta", "Gamma"})
            Put(std::string(subject) + ".eml", test::ItemText("IPM.Note", subject));
        StartOutlook();
        Draw({{12345, test::kHtmlNumber}});
    }

    void Select(const std::vector<const char*>& subjects) {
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
    std::vector<std::string> formsShown;  // each with the mode it was laid out for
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
    std::vector<std::string> shown;
    responder.watchForms([&](forms::Form& form) {
        shown.push_back(form.Name() + (form.control("picDestination").Visible ? " export" : " forward"));
    });
    if (c.forward) DrawForForward();
    if (c.forward) AttachAndForwardSelectedItemsSingleMode(so, 17);
    else ExportSelectedItemsSingleMode(so, 17);
    EXPECT_EQ(static_cast<int>(responder.fileRequests.size()), c.dialogs);
    EXPECT_EQ(shown, c.formsShown);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(!Started().empty(), c.started);
    if (c.started) {
        EXPECT_EQ(Started(), std::vector<std::string>{c.forward ? ForwardLine("Alpha")
                                                                : Temp("12345.htm") + " " + Temp("Out") + " 17 0 "});
    } else {
        // Nothing was saved for a command that did nothing.
        EXPECT_FALSE(fs::exists(Temp("12345.htm")));
    }
    // The form closed unused unloads; nothing stays loaded.
    EXPECT_TRUE(runtime.loadedForms().empty());
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SingleModeTest,
    testing::Values(SingleModeCase{"ExportNone", false, {}, 0, {}, false},
                    SingleModeCase{"ExportOne", false, {"Alpha"}, 1, {}, true},
                    SingleModeCase{"ExportThree", false, {"Alpha", "Beta", "Gamma"}, 0, {"fBatchExport export"}, false},
                    SingleModeCase{"ForwardNone", true, {}, 0, {}, false},
                    SingleModeCase{"ForwardOne", true, {"Alpha"}, 0, {}, true},
                    SingleModeCase{"ForwardThree", true, {"Alpha", "Beta", "Gamma"}, 0, {"fBatchExport forward"}, false}),
    ::pw::test::CaseName());

TEST_F(CommandEntryPointsTest, PdfMergeCommandsPassOnTheSelectionWhateverItsCount) {
    // Nothing selected: the merge still asks where the PDF goes, and then has nothing to do.
    responder.chooseFile(Temp("Empty.pdf"));
    ExportSelectedItemsMergeMode(so, 17);
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_TRUE(Started().empty());

    Select({"Alpha", "Beta"});
    Draw({{123, test::kThreeDigits}, {4711, test::kFourDigits}, {11111, test::kHtmlNumber},
          {22222, test::kHtmlNumber}, {54321, test::kHtmlNumber}});
    AttachAndForwardSelectedItemsMergeMode(so, 17);
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(Started(), std::vector<std::string>{Temp("54321.xml") + " -1 1 0"});
    const std::string job = test::ReadAll(Temp("54321.xml"));
    EXPECT_NE(job.find("<SourceFile>" + Temp("11111.htm") + "</SourceFile>"), std::string::npos) << job;
    EXPECT_NE(job.find("<SourceFile>" + Temp("22222.htm") + "</SourceFile>"), std::string::npos) << job;
    EXPECT_NE(job.find("<PDFFilePath>" + Temp("MergedDocuments2_123") + "</PDFFilePath>"), std::string::npos) << job;
    EXPECT_FALSE(reported());
}

TEST_F(CommandEntryPointsTest, OtherFormatsMergeIntoOneDocument) {
    Select({"Alpha", "Beta"});
    Draw({{11111, test::kHtmlNumber}, {22222, test::kHtmlNumber}});
    responder.chooseFile(Temp("Both.docx"));
    ExportSelectedItemsMergeMode(so, 16);
    Draw({{123, test::kThreeDigits}, {33333, test::kHtmlNumber}, {44444, test::kHtmlNumber}});
    AttachAndForwardSelectedItemsMergeMode(so, 0);
    EXPECT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(Started(), (std::vector<std::string>{Temp("11111.htm") + " " + Temp("Both") + " 16 0",
                                                   Temp("33333.htm") + " " + Temp("MergedDocuments2_123") + " 0 -1"}));
    const std::string merged = test::ReadAll(Temp("11111.htm"));
    EXPECT_NE(merged.find("Alpha"), std::string::npos);
    EXPECT_NE(merged.find("<BR><BR><HR><BR><BR>"), std::string::npos);
    EXPECT_NE(merged.find("Beta"), std::string::npos);
    EXPECT_FALSE(reported());
}

struct AddToPdfCase {
    const char* name;
    std::vector<const char*> selected;
    const char* inspected;  // the item open in an inspector in front, or nothing
    std::vector<std::string> destinations;  // the job's entries; none: nothing asked, nothing started
};

void PrintTo(const AddToPdfCase& c, std::ostream* os) { *os << c.name; }

class AddToPdfTest : public CommandEntryPointsTest, public testing::WithParamInterface<AddToPdfCase> {};

TEST_P(AddToPdfTest, TheSelectionOrTheOpenItemIsAppendedToThePickedPdf) {
    const auto& c = GetParam();
    Select(std::vector<const char*>(c.selected));
    if (c.inspected) sim->OpenInspector(Find(c.inspected));
    // The stem, one page per entry, the job.
    std::deque<std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>>> numbers{{4711, test::kFourDigits}};
    for (std::size_t i = 1; i <= c.destinations.size(); ++i)
        numbers.push_back({static_cast<std::int32_t>(11111 * i), test::kHtmlNumber});
    numbers.push_back({54321, test::kHtmlNumber});
    Draw(numbers);
    responder.chooseFile(Temp("Existing.pdf"));
    AddItemsToExistingPDF(so);

    if (c.destinations.empty()) {
        EXPECT_TRUE(responder.fileRequests.empty());
        EXPECT_TRUE(Started().empty());
        return;
    }
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_FALSE(responder.fileRequests[0].save);
    EXPECT_EQ(Started(), std::vector<std::string>{Temp("54321.xml") + " 0 1 -1"});
    const std::string job = test::ReadAll(Temp("54321.xml"));
    const std::string open = "<DestinationFile>", close = "</DestinationFile>";
    std::vector<std::string> destinations;
    for (auto at = job.find(open); at != std::string::npos; at = job.find(open, at + 1))
        destinations.push_back(job.substr(at + open.size(), job.find(close, at) - at - open.size()));
    std::vector<std::string> expected;
    for (const auto& destination : c.destinations) expected.push_back(Temp(destination));
    EXPECT_EQ(destinations, expected);
    EXPECT_NE(job.find("<PDFFilePath>" + Temp("Existing") + "</PDFFilePath>"), std::string::npos) << job;
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AddToPdfTest,
    testing::Values(AddToPdfCase{"ExplorerWithNothingSelected", {}, nullptr, {}},
                    AddToPdfCase{"ExplorerWithOneItem", {"Alpha"}, nullptr, {"Documents_4711"}},
                    AddToPdfCase{"ExplorerWithTwoItems", {"Alpha", "Beta"}, nullptr, {"Documents_47111", "Documents_47112"}},
                    AddToPdfCase{"Inspector", {"Alpha", "Beta"}, "Gamma", {"Documents_4711"}}),
    ::pw::test::CaseName());

struct NoExplorerCase {
    const char* name;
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
    testing::Values(NoExplorerCase{"ExportSingle", "Main.ExportSelectedItemsSingleMode", &ExportSelectedItemsSingleMode},
                    NoExplorerCase{"AttachAndForwardSingle", "modMain.AttachAndForwardSelectedItemsSingleMode",
                                   &AttachAndForwardSelectedItemsSingleMode},
                    NoExplorerCase{"ExportMerge", "Main.ExportSelectedItemsMergeMode", &ExportSelectedItemsMergeMode},
                    NoExplorerCase{"AttachAndForwardMerge", "Main.AttachAndForwardSelectedItemsMergeMode", &AttachAndForwardSelectedItemsMergeMode}),
                         ::pw::test::CaseName());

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
