#include <gtest/gtest.h>

#include <array>

#include "shared/ErrorReporter.h"
#include "tests/shared/OutlookBed.h"
#include "tests/support/CaseName.h"
#include "tests/support/EmlFile.h"

namespace pw {

// The deliverable a case runs as: in case names, and where the listing prints a case's parameter.
static std::string DeliverableName(const Identity* identity) {
    return identity->isProcessing() ? "Processing" : "AddIn";
}
static void PrintTo(const Identity* identity, std::ostream* os) { *os << DeliverableName(identity); }

namespace {

using forms::Form;
using test::OutlookBed;

// ---- The report text ----

// How Outlook stands when the error is reported.
enum class Reach { AtHand, Startable, Unreachable };

struct ReportCase {
    const char* name;
    bool processing;
    Reach reach;
    Err err;
    std::int16_t statement;
    const char* label;
    const char* expected;
    const char* version = "16.0.0.10000";
    const char* box = nullptr;  // the message StartOutlook shows before the report, if any
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    constexpr std::array reaches{"AtHand", "Startable", "Unreachable"};
    *os << std::boolalpha << "processing=" << c.processing << " reach=" << reaches.at(static_cast<std::size_t>(c.reach))
        << " err=" << c.err.number() << " " << test::Quoted(c.err.description()) << " statement=" << c.statement
        << " label=" << test::Quoted(c.label) << " expected=" << test::Quoted(c.expected)
        << " version=" << test::Quoted(c.version) << " box=" << test::Quoted(c.box);
}

class ReportTextTest : public testing::TestWithParam<ReportCase> {};

// The report reaches Outlook first, as StartOutlook does: attached or started, its namespace taken and
// a window opened on the inbox. Where none can be reached, the report shows all the same and nothing
// is shut down for it.
TEST_P(ReportTextTest, TheFormShowsTheReportByteForByteOnceOutlookIsReached) {
    const auto& c = GetParam();
    OutlookBed w(c.processing ? ProcessingIdentity() : AddInIdentity());
    w.MakeFolders({"Mailbox - Anna Berg/Inbox", "Mailbox - Anna Berg/Calendar"});
    outlook::SimOutlookOptions options;
    options.explorers = 0;
    options.version = c.version;
    w.RunOutlook(options);
    int created = 0;
    if (c.reach == Reach::AtHand) w.so.objOutlookApp = w.App();
    if (c.reach == Reach::Startable) w.activation.Register("Outlook.Application", [&] { ++created; return w.App(); });
    std::string report, application, build, caption;
    int height = 0;
    w.responder.onForm([&](Form& form) {
        report = form.control("txtReport").Text;
        application = form.control("lblApplication").Caption;
        build = form.control("lblBuild").Caption;
        caption = form.Caption;
        height = form.Height;
    });

    ReportError(w.so, c.err, c.statement, c.label);

    EXPECT_EQ(w.responder.formsShown, std::vector<std::string>{"frmErrorReport"});
    EXPECT_EQ(report, c.expected);
    EXPECT_EQ(application, w.so.identity.title);
    EXPECT_EQ(build, c.processing ? "Build 5.5.185" : "Build 5.5.724");
    EXPECT_EQ(caption, "Unknown Exception");
    EXPECT_EQ(height, ErrorReportForm::kCollapsedHeight);
    EXPECT_EQ(w.so.frmErrorReport, nullptr);
    EXPECT_EQ(created, c.reach == Reach::Startable ? 1 : 0);
    EXPECT_EQ(w.terminations, 0);
    std::vector<std::string> boxes;
    for (const auto& box : w.responder.boxes) boxes.push_back(box.prompt);
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    if (c.box) {
        EXPECT_EQ(w.so.objOutlookApp, nullptr);
        EXPECT_EQ(w.so.objNameSpace, nullptr);
        EXPECT_EQ(w.App()->Explorers()->Count(), 0);
    } else {
        EXPECT_EQ(w.so.objOutlookApp, w.App());
        EXPECT_EQ(w.so.objNameSpace, w.App()->GetNamespace("MAPI"));
        ASSERT_NE(w.App()->ActiveExplorer(), nullptr);
        EXPECT_EQ(w.App()->ActiveExplorer()->CurrentFolder()->Name(), "Inbox");
    }
    // The report's error is the run's failure, whatever reaching Outlook met on the way.
    EXPECT_EQ(w.so.firstFailure, c.err.description().empty() ? "error " + std::to_string(c.err.number()) + " in " + c.label
                                                            : c.err.description());
}

constexpr const char* kEmptyErrorReport =
    "At Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\nSource: \r\nException Number: -2147220504\r\n"
    "Exception Description: \r\n";

INSTANTIATE_TEST_SUITE_P(
    Deliverables, ReportTextTest,
    testing::Values(
        ReportCase{"AddIn", false, Reach::AtHand, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF", kEmptyErrorReport},
        ReportCase{"AddInStartsOutlook", false, Reach::Startable, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   kEmptyErrorReport},
        ReportCase{.name = "AddInWithoutOutlook", .processing = false, .reach = Reach::Unreachable,
                   .err = Err(-2147220504, "", ""), .statement = 0, .label = "Main.MergeItemsInOnePDF",
                   .expected = kEmptyErrorReport, .box = "Error trying to start Outlook!"},
        ReportCase{"Processing", true, Reach::AtHand, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   "In Outlook version: 16.0.0.10000\r\nAt Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\n"
                   "Source: \r\nException Number: -2147220504\r\nException Description: \r\n"},
        ReportCase{.name = "ProcessingStartsOutlook", .processing = true, .reach = Reach::Startable,
                   .err = Err(-2147220504, "", ""), .statement = 0, .label = "Main.MergeItemsInOnePDF",
                   .expected = "In Outlook version: 14.0.0.4760\r\nAt Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\n"
                               "Source: \r\nException Number: -2147220504\r\nException Description: \r\n",
                   .version = "14.0.0.4760"},
        ReportCase{.name = "ProcessingWithoutOutlook", .processing = true, .reach = Reach::Unreachable,
                   .err = Err(-2147220504, "", ""), .statement = 0, .label = "Main.MergeItemsInOnePDF",
                   .expected = "In Outlook version: (Outlook not running)\r\nAt Line: 0\r\n"
                               "In Function: Main.MergeItemsInOnePDF\r\nSource: \r\nException Number: -2147220504\r\n"
                               "Exception Description: \r\n",
                   .box = "Error trying to start Outlook!"},
        ReportCase{.name = "ProcessingOutlookTooOld", .processing = true, .reach = Reach::Startable,
                   .err = Err(53, "File not found", "Scripting.FileSystemObject"), .statement = 120,
                   .label = "FileModule.RunApp",
                   .expected = "In Outlook version: (Outlook not running)\r\nAt Line: 120\r\n"
                               "In Function: FileModule.RunApp\r\nSource: Scripting.FileSystemObject\r\n"
                               "Exception Number: 53\r\nException Description: File not found\r\n",
                   .version = "9.0.0.2", .box = "Outlook 2003 or later required to use this application!\r\n9"},
        ReportCase{"AddInWithSourceAndDescription", false, Reach::AtHand, Err(53, "File not found", "Scripting.FileSystemObject"),
                   120, "FileModule.RunApp",
                   "At Line: 120\r\nIn Function: FileModule.RunApp\r\nSource: Scripting.FileSystemObject\r\n"
                   "Exception Number: 53\r\nException Description: File not found\r\n"}),
    ::pw::test::CaseName());

// Outlook's version cannot be read while the report starts Outlook: that error starts no report of
// its own, and the report of the first error shows without the version.
TEST(ErrorReporterReachTest, AnErrorWhileReachingOutlookStartsNoSecondReport) {
    OutlookBed w(ProcessingIdentity());
    w.MakeFolders({"Mailbox - Anna Berg/Inbox"});
    w.RunOutlook().FailNext("Application.Version", Err(-2147023174, "The RPC server is unavailable.", "Outlook"));
    w.activation.Register("Outlook.Application", [&] { return w.App(); });
    std::vector<std::string> reports;
    w.responder.onForm([&](Form& form) { reports.push_back(form.control("txtReport").Text); });

    ReportError(w.so, Err(5, "first"), 10, "Main.First");

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, reports[0].find("At Line")), "In Outlook version: (Outlook not running)\r\n");
    EXPECT_NE(reports[0].find("In Function: Main.First\r\n"), std::string::npos) << reports[0];
    EXPECT_TRUE(w.so.errorReported);
    EXPECT_EQ(w.so.firstFailure, "first");
    EXPECT_EQ(w.terminations, 0);
    // The shutdown the report held back is the deliverable's own again.
    ASSERT_TRUE(w.so.Terminate);
    w.so.Terminate();
    EXPECT_EQ(w.terminations, 1);
    EXPECT_FALSE(w.so.reachingOutlookForReport);
}

// ---- One form per run ----

class ErrorReporterTest : public testing::TestWithParam<const Identity*> {
protected:
    ErrorReporterTest() : w(*GetParam()) {}

    void SetUp() override {
        w.MakeFolders({"Mailbox - Anna Berg/Inbox"});
        w.RunOutlook();
        w.so.objOutlookApp = w.App();
    }

    OutlookBed w;
};

TEST_P(ErrorReporterTest, OnlyTheFirstErrorOfARunIsShown) {
    int hooks = 0;
    w.so.subErrorHook = [&] {
        ++hooks;
        EXPECT_TRUE(w.so.errorReported);
        EXPECT_TRUE(w.responder.formsShown.empty());
    };
    ReportError(w.so, Err(5, "first"), 10, "Main.First");
    ReportError(w.so, Err(6, "second"), 20, "Main.Second");
    EXPECT_EQ(w.responder.formsShown.size(), 1u);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(w.responder.boxes.empty());
}

TEST_P(ErrorReporterTest, TheRunKeepsItsFirstFailureOnOneLineReportedOrNot) {
    NoteFailure(w.so, "Nothing was converted:\r\nno file");
    ReportError(w.so, Err(5, "later"), 10, "Main.First");
    EXPECT_EQ(w.so.firstFailure, "Nothing was converted:  no file");
    // A note is no report: the error is still shown.
    EXPECT_EQ(w.responder.formsShown.size(), 1u);
}

TEST_P(ErrorReporterTest, AReportedErrorIsTheRunsFailureAndOneWithoutWordsIsNamedByItsNumberAndPlace) {
    ReportError(w.so, Err(0, ""), 10, "Scripting.Sort");
    EXPECT_EQ(w.so.firstFailure, "error 0 in Scripting.Sort");
    OutlookBed again(*GetParam());
    ReportError(again.so, Err(5, "Invalid procedure call or argument"), 10, "Main.First");
    EXPECT_EQ(again.so.firstFailure, "Invalid procedure call or argument");
}

TEST_P(ErrorReporterTest, AnErrorRaisedWhileTheFormShowsIsDropped) {
    Form* shown = nullptr;
    w.responder.onForm([&](Form& form) {
        shown = &form;
        ReportError(w.so, Err(6, "nested"), 20, "Main.Nested");
        EXPECT_EQ(w.so.frmErrorReport.get(), &form);
        EXPECT_TRUE(form.Loaded());
    });
    ReportError(w.so, Err(5, "first"), 10, "Main.First");
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(w.responder.formsShown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ErrorReporterTest, testing::Values(&AddInIdentity(), &ProcessingIdentity()),
                         [](const auto& info) { return DeliverableName(info.param); });

TEST(ErrorReporterProcessingTest, AFailureBeforeTheRunFlagIsSetLetsALaterErrorBeReported) {
    OutlookBed w(ProcessingIdentity());
    w.RunOutlook().FailNext("Application.Version", Err(-2147023174, "The RPC server is unavailable.", "Outlook"));
    w.so.objOutlookApp = w.App();
    ReportError(w.so, Err(5, "first"), 10, "Main.First");
    EXPECT_TRUE(w.responder.formsShown.empty());
    EXPECT_FALSE(w.so.errorReported);

    std::string report;
    w.responder.onForm([&](Form& form) { report = form.control("txtReport").Text; });
    ReportError(w.so, Err(6, "second"), 20, "Main.Second");
    EXPECT_EQ(w.responder.formsShown.size(), 1u);
    EXPECT_EQ(report.substr(0, report.find("\r\n")), "In Outlook version: 16.0.0.10000");
    EXPECT_NE(report.find("In Function: Main.Second\r\n"), std::string::npos);
}

// ---- The form's buttons ----

class ErrorReportFormTest : public ErrorReporterTest {
protected:
    // Reports an error and runs `action` on the form while it shows.
    void Report(std::function<void(Form&)> action) {
        w.responder.onForm(std::move(action));
        ReportError(w.so, Err(-2147220504, "Disk full", "Writer"), 30, "Main.ExportItem");
    }

    std::string Subject() const {
        return "Exception (" + w.so.identity.buildNumber() + ") : " + w.so.identity.title;
    }
};

TEST_P(ErrorReportFormTest, OpenEmailSavesThenDisplaysTheReportMail) {
    std::string report;
    bool loadedAfterClick = true;
    Report([&](Form& form) {
        report = form.control("txtReport").Text;
        form.control("cmdOpenEmail").Click();
        loadedAfterClick = form.Loaded();
    });
    EXPECT_FALSE(loadedAfterClick);

    const auto written = w.outlook->WrittenMails();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].kind, outlook::SimOutlook::Written::Saved);
    EXPECT_EQ(written[0].file.parent_path(), w.profile.path() / "Stores" / "Mailbox - Anna Berg" / "Drafts");
    EXPECT_EQ(written[1].kind, outlook::SimOutlook::Written::Displayed);
    for (const auto& mail : written) {
        const auto eml = test::ReadEmlFile(mail.file);
        EXPECT_EQ(eml.subject, Subject());
        EXPECT_EQ(eml.to, "error-reports@parchwise.example");
        EXPECT_EQ(eml.textBody, report);
    }
    EXPECT_EQ(Subject(), GetParam()->isProcessing() ? "Exception (5.5.185) : Parchwise for Outlook (Process)"
                                                    : "Exception (5.5.724) : Parchwise for Outlook");
    EXPECT_TRUE(w.responder.boxes.empty());
}

TEST_P(ErrorReportFormTest, OpenEmailStartsOutlookWhenItWasClosedMeanwhile) {
    RegisterSimOutlook(w.activation, *w.outlook, true);
    Report([&](Form& form) {
        w.so.objOutlookApp.reset();
        w.so.objNameSpace.reset();
        form.control("cmdOpenEmail").Click();
    });
    EXPECT_EQ(w.so.objOutlookApp, w.App());
    EXPECT_EQ(w.outlook->Displayed().size(), 1u);
}

TEST_P(ErrorReportFormTest, ViewReportTogglesTheReportOpenAndShut) {
    std::vector<std::pair<std::string, int>> states;
    Report([&](Form& form) {
        auto& button = form.control("cmdViewReport");
        states.emplace_back(button.Caption, form.Height);
        button.Click();
        states.emplace_back(button.Caption, form.Height);
        button.Click();
        states.emplace_back(button.Caption, form.Height);
    });
    EXPECT_EQ(states, (std::vector<std::pair<std::string, int>>{
                          {"View Report", 3150}, {"Hide Report", 5535}, {"View Report", 3150}}));
    EXPECT_TRUE(w.outlook->WrittenMails().empty());
}

TEST_P(ErrorReportFormTest, CancelAndTheCloseBoxSendNothing) {
    bool loaded = true;
    Report([&](Form& form) {
        form.control("cmdCancel").Click();
        loaded = form.Loaded();
    });
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(w.outlook->WrittenMails().empty());

    OutlookBed other(*GetParam());
    other.RunOutlook();
    other.so.objOutlookApp = other.App();
    other.responder.onForm([&](Form& form) {
        form.PressCloseBox();
        loaded = form.Loaded();
    });
    ReportError(other.so, Err(5, "x"), 10, "Main.X");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(other.outlook->WrittenMails().empty());
    EXPECT_TRUE(other.responder.boxes.empty());
}

TEST_P(ErrorReportFormTest, WhenTheMailCannotBeCreatedTheUserIsToldOnce) {
    w.outlook->FailNext("Application.CreateItem", Err(-2147467259, "The operation failed.", "Outlook"));
    Report([&](Form& form) { form.control("cmdOpenEmail").Click(); });
    EXPECT_TRUE(w.outlook->WrittenMails().empty());
    ASSERT_EQ(w.responder.boxes.size(), 1u);
    EXPECT_EQ(w.responder.boxes[0].icon(), forms::vbCritical);
    EXPECT_EQ(w.responder.boxes[0].title, w.so.identity.title);
    EXPECT_NE(w.responder.boxes[0].prompt.find("error-reports@parchwise.example"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ErrorReportFormTest, testing::Values(&AddInIdentity(), &ProcessingIdentity()),
                         [](const auto& info) { return DeliverableName(info.param); });

// Every way Open Email can go: the form is unloaded at the end of each.
struct OpenEmailPath {
    const char* name;
    const char* failing;  // the Outlook member that fails, or nullptr
    bool outlookGone;     // no Outlook can be reached at all
    std::size_t saved, displayed, boxes;  // mails written, message boxes shown
};

void PrintTo(const OpenEmailPath& c, std::ostream* os) {
    *os << std::boolalpha << "failing=" << test::Quoted(c.failing) << " outlookGone=" << c.outlookGone
        << " saved=" << c.saved << " displayed=" << c.displayed << " boxes=" << c.boxes;
}

class OpenEmailPathTest : public testing::TestWithParam<std::tuple<const Identity*, OpenEmailPath>> {};

TEST_P(OpenEmailPathTest, TheFormIsUnloadedOnEveryPath) {
    const auto& [identity, path] = GetParam();
    OutlookBed w(*identity);
    w.MakeFolders({"Mailbox - Anna Berg/Inbox"});
    w.RunOutlook();
    if (!path.outlookGone) w.so.objOutlookApp = w.App();
    if (path.failing) w.outlook->FailNext(path.failing, Err(-2147467259, "The operation failed.", "Outlook"));
    bool loaded = true;
    w.responder.onForm([&](Form& form) {
        form.control("cmdOpenEmail").Click();
        loaded = form.Loaded();
    });
    ReportError(w.so, Err(5, "x"), 10, "Main.X");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(w.outlook->Saved().size(), path.saved);
    EXPECT_EQ(w.outlook->Displayed().size(), path.displayed);
    EXPECT_EQ(w.responder.boxes.size(), path.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenEmailPathTest,
    testing::Combine(testing::Values(&AddInIdentity(), &ProcessingIdentity()),
                     testing::Values(OpenEmailPath{"Sent", nullptr, false, 1, 1, 0},
                                     OpenEmailPath{"CreateItemFails", "Application.CreateItem", false, 0, 0, 1},
                                     OpenEmailPath{"SaveFails", "MailItem.Save", false, 0, 1, 0},
                                     OpenEmailPath{"DisplayFails", "MailItem.Display", false, 1, 0, 0},
                                     // "Error trying to start Outlook!" as the report reaches for
                                     // Outlook and again as Open Email does, and nothing after it.
                                     OpenEmailPath{"NoOutlook", nullptr, true, 0, 0, 2})),
    [](const testing::TestParamInfo<std::tuple<const Identity*, OpenEmailPath>>& info) {
        return DeliverableName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// The add-in's shutdown releases the error form, and Open Email reaches that shutdown through
// StartOutlook when Outlook is gone: the form must outlive its own click handler.
TEST(ErrorReportFormShutdownTest, AShutdownDuringOpenEmailReleasesTheFormSafely) {
    test::OutlookBed w(AddInIdentity());
    w.so.Terminate = [&] {
        ++w.terminations;
        w.so.frmErrorReport.reset();
        w.so.objOutlookApp.reset();
    };
    bool loaded = true;
    w.responder.onForm([&](Form& form) {
        form.control("cmdOpenEmail").Click();
        loaded = form.Loaded();
    });
    ReportError(w.so, Err(5, "x"), 10, "Main.X");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(w.terminations, 1);
    EXPECT_EQ(w.so.frmErrorReport, nullptr);
    EXPECT_TRUE(w.forms.loadedForms().empty());
}

}  // namespace
}  // namespace pw
