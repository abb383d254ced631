#include "shared/ErrorReporter.h"

#include <functional>
#include <utility>

#include "platform/core/IgnoreErr.h"
#include "shared/ErrorReportForm.h"
#include "shared/OutlookAccess.h"

namespace pw {

namespace {

constexpr const char* kCrLf = "\r\n";

// Makes sure Outlook is reachable for a report, as StartOutlook does, but without letting it shut the
// deliverable down: the executable's shutdown would end the run before the user learns of its error.
// An Outlook StartOutlook refused (too old) is let go of, as that shutdown would have done.
void ReachOutlookForReport(SharedObjects& so) {
    bool refused = false;
    struct Held {
        SharedObjects& so;
        std::function<void()> terminate;
        ~Held() {
            so.Terminate = std::move(terminate);
            so.reachingOutlookForReport = false;
        }
    } held{so, std::exchange(so.Terminate, [&refused] { refused = true; })};
    so.reachingOutlookForReport = true;
    StartOutlook(so, outlook::olFolderInbox);
    if (refused) {
        so.objNameSpace.reset();
        so.objOutlookApp.reset();
    }
}

}  // namespace

std::string BuildErrorReport(const Err& err, std::int16_t statement, std::string_view label,
                             const std::string* outlookVersion) {
    std::string report;
    if (outlookVersion) report += "In Outlook version: " + *outlookVersion + kCrLf;
    report += "At Line: " + std::to_string(statement) + kCrLf;
    report += "In Function: " + std::string(label) + kCrLf;
    report += "Source: " + err.source() + kCrLf;
    report += "Exception Number: " + std::to_string(err.number()) + kCrLf;
    report += "Exception Description: " + err.description() + kCrLf;
    return report;
}

std::string GetBuildNumber(const SharedObjects& so) { return so.identity.buildNumber(); }

void NoteFailure(SharedObjects& so, std::string_view what) noexcept {
    if (!so.firstFailure.empty() || what.empty()) return;
    try {
        std::string line(what);
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        so.firstFailure = std::move(line);
    } catch (...) {
        // No memory for the line: the run is failing anyway, and says so without it.
        so.firstFailure = "?";
    }
}

void ReportError(SharedObjects& so, const Err& err, std::int16_t statement, std::string_view label) noexcept {
    IgnoreErr("note the failure", [&] {
        NoteFailure(so, err.description().empty()
                            ? "error " + std::to_string(err.number()) + " in " + std::string(label)
                            : err.description());
    });
    // An error raised while the report reaches Outlook (its version unreadable) is dropped: the report
    // under way is the one shown, and asking Outlook again would never end.
    if (so.errorReported || so.reachingOutlookForReport) return;
    try {
        ReachOutlookForReport(so);
        // Where no Outlook could be reached the report still shows, its version line saying so.
        std::string report;
        if (so.identity.isProcessing()) {
            const std::string version = so.objOutlookApp ? so.objOutlookApp->Version() : "(Outlook not running)";
            report = BuildErrorReport(err, statement, label, &version);
        } else {
            report = BuildErrorReport(err, statement, label, nullptr);
        }

        so.errorReported = true;
        if (so.subErrorHook) so.subErrorHook();

        // Held here too: the host's shutdown may release so.frmErrorReport while the form shows.
        const auto form = std::make_shared<ErrorReportForm>(so);
        so.frmErrorReport = form;
        form->Load();
        form->control("lblApplication").Caption = so.identity.title;
        form->control("lblBuild").Caption = "Build " + GetBuildNumber(so);
        form->control("txtReport").Text = report;
        form->Show(forms::ShowMode::Modal);
        so.frmErrorReport.reset();
    } catch (...) {
        // The reporter never raises into the handler that called it.
        IgnoreErr("drop the error form", [&] { so.frmErrorReport.reset(); });
    }
}

void SendErrorReportMail(SharedObjects& so, const std::string& report) noexcept {
    // Errors of the error mail are cleared on purpose; the report form is already gone.
    IgnoreErr("send the error report mail", [&] {
        if (!so.identity.isProcessing() && !so.objOutlookApp) {
            StartOutlook(so, outlook::olFolderInbox);
            if (!so.objOutlookApp) return;
        }
        std::shared_ptr<outlook::MailItem> mail;
        if (so.objOutlookApp) {
            auto item = IgnoreErr("create the mail", [&] { return so.objOutlookApp->CreateItem(outlook::olMailItem); });
            if (item) mail = std::dynamic_pointer_cast<outlook::MailItem>(*item);
        }
        if (!mail) {
            // Without a mail nothing else can happen: say so once rather than stay silent.
            so.forms.MsgBox("The error report mail could not be created. Please send the report to " +
                                so.identity.errorReportAddress + " yourself.",
                            forms::vbCritical, so.identity.title);
            return;
        }
        IgnoreErr("To", [&] { mail->SetTo(so.identity.errorReportAddress); });
        IgnoreErr("Subject", [&] {
            mail->SetSubject("Exception (" + GetBuildNumber(so) + ") : " + so.identity.title);
        });
        IgnoreErr("Body", [&] { mail->SetBody(report); });
        IgnoreErr("Save", [&] { mail->Save(); });
        IgnoreErr("Display", [&] { mail->Display(false); });
    });
}

}  // namespace pw
