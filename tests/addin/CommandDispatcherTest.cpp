#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addin/AddInState.h"
#include "addin/CommandDispatcher.h"
#include "addin/DynamicMenus.h"
#include "addin/RibbonXml.h"
#include "addin/RibbonCallbacks.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/ribbon/SimRibbon.h"
#include "shared/Settings.h"
#include "tests/addin/RecordedCommands.h"
#include "tests/support/CaseName.h"
#include "tests/support/CustomUI.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

// The add-in as it runs: Outlook attached, settings read, its commands recorded.
class CommandDispatcherTest : public test::SharedObjectsBed {
protected:
    CommandDispatcherTest() {
        outlook::SimOutlookOptions options;
        options.profile = profile.path();
        sim = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms, outlookActivation));
        so.objOutlookApp = sim->Application();
        so.objSettings = std::make_unique<cSettings>(so);
        so.objFSO = fso;
        addin.exportCommands = recorded.Commands();
    }

    void Click(const std::string& id) { SubExecuteAction(addin, std::make_shared<ribbon::SimRibbonControl>(id)); }

    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : responder.boxes) prompts.push_back(box.prompt);
        return prompts;
    }

    AddInState addin{so};
    test::ScopedTempDir profile;
    com::Activation outlookActivation;
    std::unique_ptr<outlook::SimOutlook> sim;
    test::RecordedCommands recorded;
};

struct DispatchCase {
    std::string id;
    std::string call;
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << "id=" << test::Quoted(c.id) << " call=" << test::Quoted(c.call); }

std::vector<DispatchCase> FormatCases() {
    struct Row {
        const char* format;
        int number;
        const char* merged;  // how the merge ids spell the format
    };
    const Row rows[] = {{"DOC", 0, "MergeAllDoc"}, {"MHT", 9, "MergeAllMHT"},  {"PDF", 17, "MergeAllPDF"},
                        {"XPS", 18, "MergeAllXPS"}, {"RTF", 6, "MergeRTF"},    {"DOCX", 16, "MergeDOCX"},
                        {"ODT", 23, "MergeODT"}};
    std::vector<DispatchCase> cases;
    for (const Row& row : rows) {
        const std::string n = " " + std::to_string(row.number);
        cases.push_back({std::string("cmdForward") + row.format, "subAttachAndForward" + n});
        cases.push_back({std::string("cmdForward") + row.format + "_multi", "AttachAndForwardSelectedItemsSingleMode" + n});
        cases.push_back({std::string("cmdForward") + row.merged, "AttachAndForwardSelectedItemsMergeMode" + n});
        cases.push_back({std::string("cmdExport") + row.format, "subSaveToFile" + n});
        cases.push_back({std::string("cmdExport") + row.format + "_multi", "ExportSelectedItemsSingleMode" + n});
        cases.push_back({std::string("cmdExport") + row.merged, "ExportSelectedItemsMergeMode" + n});
    }
    cases.push_back({"cmdExportHTML", "subSaveToFile 10"});
    for (const char* kind : {"Mail", "Cal", "Task", "CalTable"}) {
        cases.push_back({std::string("cmdExportPDF") + kind, "subSaveToFile 17"});
        cases.push_back({std::string("cmdExportHTML") + kind, "subSaveToFile 10"});
        cases.push_back({std::string("cmdExportDOCX") + kind, "subSaveToFile 16"});
        cases.push_back({std::string("cmdAddToExistingPDF") + kind, "AddItemsToExistingPDF"});
    }
    cases.push_back({"cmdAppendPDF", "AddItemsToExistingPDF"});
    return cases;
}

class DispatchTest : public CommandDispatcherTest, public testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, RunsTheEntryPointWithTheFormat) {
    Click(GetParam().id);
    EXPECT_EQ(recorded.calls, std::vector<std::string>{GetParam().call});
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(Ids, DispatchTest, testing::ValuesIn(FormatCases()),
                         [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.id; });

class NotImplementedTest : public CommandDispatcherTest, public testing::WithParamInterface<std::string> {};

TEST_P(NotImplementedTest, ShowsTheIdInABoxAndRunsNothing) {
    Click(GetParam());
    EXPECT_TRUE(recorded.calls.empty());
    ASSERT_EQ(responder.boxes.size(), 1u);
    EXPECT_EQ(responder.boxes[0].prompt, GetParam() + " - Not Implemented");
    EXPECT_EQ(responder.boxes[0].title, "Parchwise");
    EXPECT_EQ(responder.boxes[0].style, forms::vbOKOnly);
    EXPECT_FALSE(reported());
}

INSTANTIATE_TEST_SUITE_P(
    Ids, NotImplementedTest,
    testing::Values("cmdExportHTML_multi", "cmdExportMergeAllHTML", "cmdForwardHTML", "cmdForwardMergeDOC",
                    "cmdExportMergeAllDOC", "cmdForwardPDFMail", "cmdExportPDF_multiMail", "cmdExportPDFContext",
                    "cmdSettings", "cmdAutomation", "cmdappendpdf", "CMDEXPORTPDF", "cmdExportPdf", "dnExportPopupMail",
                    "sepMail1Mail", ""),
    [](const testing::TestParamInfo<std::string>& info) { return info.param.empty() ? "EmptyId" : info.param; });

TEST_F(CommandDispatcherTest, EveryButtonOfEveryDocumentAndMenuHasACommand) {
    std::vector<std::string> ids;
    auto add = [&](const std::string& xml) {
        for (const auto& id : test::IdsWithCallback(xml, "onAction", "SubExecuteAction")) ids.push_back(id);
        for (const auto& menu : test::IdsWithCallback(xml, "getContent", "GetContentXML")) {
            for (const auto& id : test::IdsWithCallback(GetContentXML(menu), "onAction", "SubExecuteAction"))
                ids.push_back(id);
        }
    };
    for (const char* ribbonId : {"Microsoft.Outlook.Mail.Read", "Microsoft.Outlook.Post.Read",
                                 "Microsoft.Outlook.Appointment", "Microsoft.Outlook.Task", "Microsoft.Outlook.Explorer"})
        add(GetCustomUI(so, ribbonId));
    ASSERT_GT(ids.size(), 100u);
    for (const auto& id : ids) {
        responder.boxes.clear();
        Click(id);
        for (const auto& prompt : Prompts()) EXPECT_EQ(prompt.find("Not Implemented"), std::string::npos) << prompt;
    }
    EXPECT_FALSE(reported());
}

// Each show marks the form it is given where no load looks (its first control's tag): a form kept
// from an earlier show would come back marked.
TEST_F(CommandDispatcherTest, DialogCommandsShowAFreshDialogEachTime) {
    std::vector<std::string> marks;
    responder.watchForms([&](forms::Form& form) {
        auto& first = *form.controls().front();
        marks.push_back(first.Tag);
        first.Tag = "shown before";
    });
    for (const char* id : {"cmdSettingsMail", "cmdSettingsCalTable", "cmdAutomationMail", "cmdAutomationCalTable",
                           "cmdAutomationTask", "cmdAbout", "cmdAbout"})
        Click(id);
    EXPECT_EQ(responder.formsShown, (std::vector<std::string>{"fSettings", "fSettings", "frmAuto", "frmAuto", "frmAuto",
                                                              "fAbout", "fAbout"}));
    EXPECT_EQ(marks, std::vector<std::string>(7, ""));
    // Nor are the command bar's shared instances made or used.
    EXPECT_TRUE(addin.sharedForms.empty());
    EXPECT_TRUE(forms.loadedForms().empty());
    EXPECT_FALSE(reported());
}

TEST_F(CommandDispatcherTest, WebPagesOpenThroughTheLauncher) {
    Click("cmdVideoTour");
    Click("cmdProductPage");
    ASSERT_EQ(launcher->calls_.size(), 2u);
    EXPECT_EQ(launcher->calls_[0], (test::FakeLauncher::Call{"ShellExecute", so.identity.videoTourPage, {}}));
    EXPECT_EQ(launcher->calls_[1], (test::FakeLauncher::Call{"ShellExecute", so.identity.productPage, {}}));
}

TEST_F(CommandDispatcherTest, HelpTopicsOpenTheHelpDocumentBesideTheLibrary) {
    Touch(own.file("Parchwise.pdf"));
    Click("cmdHelpTopics");
    EXPECT_EQ(launcher->calls_, (std::vector<test::FakeLauncher::Call>{{"ShellExecute", own.file("Parchwise.pdf"), {}}}));
}

// The user guide the build made lies beside the add-in library, where Help Topics looks for it.
TEST_F(CommandDispatcherTest, HelpTopicsOpenTheGuideBuiltBesideTheLibrary) {
    so.ownFolder = PW_ADDIN_FOLDER;
    const std::string guide = (std::filesystem::path(PW_ADDIN_FOLDER) / "Parchwise.pdf").string();
    ASSERT_TRUE(std::filesystem::exists(guide));
    EXPECT_GT(std::filesystem::file_size(guide), 0u);
    Click("cmdHelpTopics");
    EXPECT_EQ(launcher->calls_, (std::vector<test::FakeLauncher::Call>{{"ShellExecute", guide, {}}}));
    EXPECT_FALSE(reported());
}

TEST_F(CommandDispatcherTest, HelpTopicsWithoutTheDocumentDoNothingVisible) {
    Click("cmdHelpTopics");
    EXPECT_TRUE(launcher->calls_.empty());
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_FALSE(reported());
}

TEST_F(CommandDispatcherTest, AnErrorOfTheCommandIsReportedUnderTheDispatchersLabel) {
    auto commands = std::make_shared<ExportCommands>(*addin.exportCommands);
    commands->subSaveToFile = [](SharedObjects&, std::int16_t) { throw Err(errnum::ObjectNotSet, "Object not set"); };
    addin.exportCommands = commands;
    Click("cmdExportPDFMail");
    expectReport("SubExecuteAction", errnum::ObjectNotSet);
}

TEST_F(CommandDispatcherTest, AControlThatIsNothingIsReported) {
    SubExecuteAction(addin, nullptr);
    expectReport("SubExecuteAction", errnum::ObjectNotSet);
}

const char* const kExportIds[] = {"cmdExportPDF",         "cmdExportPDFMail", "cmdExportDOCX_multi",
                                  "cmdForwardMergeAllPDF", "cmdForwardRTF",    "cmdAppendPDF",
                                  "cmdAddToExistingPDFCal"};

TEST_F(CommandDispatcherTest, AnExportClickedAfterTheAddInStoppedDoesNothingTheAboutBoxAndWebPagesStillOpen) {
    so.objOutlookApp.reset();
    so.objSettings.reset();
    so.objFSO.reset();
    for (const char* id : kExportIds) Click(id);
    EXPECT_TRUE(recorded.calls.empty());
    EXPECT_TRUE(responder.boxes.empty());
    Click("cmdAbout");
    Click("cmdProductPage");
    EXPECT_EQ(responder.formsShown, std::vector<std::string>{"fAbout"});
    EXPECT_EQ(launcher->calls_,
              (std::vector<test::FakeLauncher::Call>{{"ShellExecute", so.identity.productPage, {}}}));
    EXPECT_FALSE(reported());
}

// A start that failed before the settings were read leaves Outlook and the file-system object held
// and no settings: the exports do nothing, every other command works.
TEST_F(CommandDispatcherTest, AfterAStartThatFailedBeforeTheSettingsOnlyTheExportsDoNothing) {
    so.objSettings.reset();
    Touch(own.file("Parchwise.pdf"));
    for (const char* id : kExportIds) Click(id);
    EXPECT_TRUE(recorded.calls.empty());
    EXPECT_TRUE(responder.boxes.empty());

    for (const char* id : {"cmdAbout", "cmdHelpTopics", "cmdVideoTour", "cmdProductPage", "cmdUnknown"}) Click(id);
    EXPECT_EQ(responder.formsShown, std::vector<std::string>{"fAbout"});
    EXPECT_EQ(launcher->calls_, (std::vector<test::FakeLauncher::Call>{
                                    {"ShellExecute", own.file("Parchwise.pdf"), {}},
                                    {"ShellExecute", so.identity.videoTourPage, {}},
                                    {"ShellExecute", so.identity.productPage, {}}}));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"cmdUnknown - Not Implemented"});
    EXPECT_FALSE(reported());
}

TEST_F(CommandDispatcherTest, VisibilityFollowsTheMultipleSelectionFlag) {
    EXPECT_TRUE(GetSingleItemVisibity(addin));
    EXPECT_FALSE(GetMultipleItemsVisibity(addin));
    addin.blnMultipleSelection = true;
    EXPECT_FALSE(GetSingleItemVisibity(addin));
    EXPECT_TRUE(GetMultipleItemsVisibity(addin));
}

TEST_F(CommandDispatcherTest, InvalidatingReachesTheLastLoadedRibbonOnly) {
    InvalidateRibbon(addin);  // no ribbon yet: nothing to do
    auto first = std::make_shared<ribbon::SimRibbonUI>();
    auto second = std::make_shared<ribbon::SimRibbonUI>();
    OnLoad(addin, first);
    OnLoad(addin, second);
    InvalidateRibbon(addin);
    EXPECT_EQ(first->Invalidations(), 0);
    EXPECT_EQ(second->Invalidations(), 1);
}

}  // namespace
}  // namespace pw
