#include "shared/ErrorReportForm.h"

#include "platform/core/IgnoreErr.h"
#include "shared/ErrorReporter.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {
using forms::ControlKind;
}  // namespace

ErrorReportForm::ErrorReportForm(SharedObjects& so) : Form(so.forms, "frmErrorReport"), so_(so) {
    Width = 7110;
    add("lblApplication", ControlKind::Label).Move(120, 120, 6855, 255);
    add("lblCommentFirst", ControlKind::Label).Move(120, 360, 6855, 495);
    add("cmdCancel", ControlKind::Button).Move(120, 840, 1215, 615);
    add("lblBuild", ControlKind::Label).Move(1440, 960, 2295, 255);
    add("cmdOpenEmail", ControlKind::Button).Move(5760, 840, 1215, 615);
    add("lblCommentSecond", ControlKind::Label).Move(120, 1560, 6855, 615);
    add("cmdViewReport", ControlKind::Button).Move(5760, 2040, 1215, 615);
    add("lblLearn", ControlKind::Label).Move(120, 2400, 3015, 255);
    add("lblClickHere", ControlKind::Label).Move(3120, 2400, 1215, 255);
    add("frameReport", ControlKind::Frame).Move(120, 2760, 6855, 2295);
    add("txtReport", ControlKind::TextBox).Move(120, 240, 6615, 1935);

    control("cmdViewReport").OnClick = [this] { cmdViewReport_Click(); };
    control("cmdOpenEmail").OnClick = [this] { cmdOpenEmail_Click(); };
    control("cmdCancel").OnClick = [this] { cmdCancel_Click(); };
    control("lblClickHere").OnClick = [this] { lblClickHere_Click(); };
}

void ErrorReportForm::Form_Load() {
    Caption = "Unknown Exception";
    Height = kCollapsedHeight;
    control("lblCommentFirst").Caption =
        "An unknown exception has occured. A report on the exception has been generated. It is highly recommended "
        "that you send this report to us to help diagnose the exception.";
    control("cmdCancel").Caption = "Cancel";
    control("cmdOpenEmail").Caption = "Open Email";
    control("lblCommentSecond").Caption =
        "The information contained in this report is taken from this application for quality control only, not for "
        "marketing purposes or for monitoring individual users or machines. You can opt to view the detail of the "
        "report by clicking 'View Report' button.";
    control("cmdViewReport").Caption = "View Report";
    control("lblLearn").Caption = "To learn more about the error reporting,";
    control("lblClickHere").Caption = "click here.";
    control("frameReport").Caption = "Exception Report";
}

void ErrorReportForm::cmdViewReport_Click() {
    auto& button = control("cmdViewReport");
    if (button.Caption == "View Report") {
        button.Caption = "Hide Report";
        Height = kExpandedHeight;
    } else {
        button.Caption = "View Report";
        Height = kCollapsedHeight;
    }
}

void ErrorReportForm::cmdOpenEmail_Click() {
    RunReported(so_, "frmErrorReport.cmdOpenEmail_Click", [&](Procedure& proc) {
        proc.at(10);
        Hide();
        proc.at(20);
        if (!so_.objOutlookApp) StartOutlook(so_, outlook::olFolderInbox);
        // StartOutlook has told the user and shut down when Outlook cannot be reached: asking again
        // would repeat its message and its shutdown.
        proc.at(30);
        if (so_.objOutlookApp) SendErrorReportMail(so_, control("txtReport").Text);
    });
    // Unloaded on every path, so the form never lingers hidden until shutdown.
    Unload();
}

void ErrorReportForm::cmdCancel_Click() { Unload(); }

void ErrorReportForm::lblClickHere_Click() { RunApp(so_, so_.identity.errorReportingPolicyPage, "", ""); }

}  // namespace pw
