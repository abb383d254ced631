#include <gtest/gtest.h>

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

struct ReportCase {
    const char* name;
    bool processing;
    bool outlookAtHand;
    Err err;
    std::int16_t statement;
    const char* label;
    const char* expected;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << std::boolalpha << "processing=" << c.processing << " outlookAtHand=" << c.outlookAtHand << " err=" << c.err.number() << " "
        << test::Quoted(c.err.description()) << " statement=" << c.statement << " label=" << test::Quoted(c.label)
        << " expected=" << test::Quoted(c.expected);
}

class ReportTextTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTextTest, TheFormShowsTheReportByteForByte) {
    const auto& c = GetParam();
    OutlookBed w(c.processing ? ProcessingIdentity() : AddInIdentity());
    outlook::SimOutlookOptions options;
    options.explorers = 0;
    w.RunOutlook(options);
    int created = 0;
    if (c.outlookAtHand) {
        w.so.objOutlookApp = w.App();
    } else {
        // Reachable, but reporting must neither start it nor open a window in it.
        w.activation.Register("Outlook.Application", [&] { ++created; return w.App(); });
        w.activation.RegisterRunning("Outlook.Application", w.App());
    }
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
    EXPECT_EQ(created, 0);
    EXPECT_EQ(w.App()->Explorers()->Count(), 0);
    if (!c.outlookAtHand) {
        EXPECT_EQ(w.so.objOutlookApp, nullptr);
    }
    EXPECT_EQ(w.so.frmErrorReport, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Deliverables, ReportTextTest,
    testing::Values(
        ReportCase{"AddIn", false, true, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   "At Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\nSource: \r\n"
                   "Exception Number: -2147220504\r\nException Description: \r\n"},
        ReportCase{"AddInWithoutOutlook", false, false, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   "At Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\nSource: \r\n"
                   "Exception Number: -2147220504\r\nException Description: \r\n"},
        ReportCase{"Processing", true, true, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   "In Outlook version: 16.0.0.10000\r\nAt Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\n"
                   "Source: \r\nException Number: -2147220504\r\nException Description: \r\n"},
        ReportCase{"ProcessingWithoutOutlook", true, false, Err(-2147220504, "", ""), 0, "Main.MergeItemsInOnePDF",
                   "In Outlook version: (Outlook not running)\r\nAt Line: 0\r\nIn Function: Main.MergeItemsInOnePDF\r\n"
                   "Source: \r\nException Number: -2147220504\r\nException Description: \r\n"},
        ReportCase{"AddInWithSourceAndDescription", false, true, Err(53, "File not found", "Scripting.FileSystemObject"),
                   120, "FileModule.RunApp",
                   "At Line: 120\r\nIn Function: FileModule.RunApp\r\nSource: Scripting.FileSystemObject\r\n"
                   "Exception Number: 53\r\nException Description: File not found\r\n"}),
    ::pw::test::CaseName());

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
                                     // "Error trying to start Outlook!" once, and nothing after it.
                                     OpenEmailPath{"NoOutlook", nullptr, true, 0, 0, 1})),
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
