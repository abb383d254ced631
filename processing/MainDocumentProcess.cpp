#include "processing/MainDocumentProcess.h"

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "processing/AttachmentMergers.h"
#include "processing/AttachmentsToPdf.h"
#include "processing/CommandLine.h"
#include "processing/DeadRuns.h"
#include "processing/JobProcessing.h"
#include "processing/MailComposition.h"
#include "processing/OfficeConversion.h"
#include "processing/PictureForm.h"
#include "processing/QuitWord.h"
#include "processing/ReadOnlyReplacement.h"
#include "processing/RunOutcome.h"
#include "processing/SinglePdfTurn.h"
#include "processing/TemporaryFiles.h"
#include "processing/WordConversion.h"
#include "shared/ErrorReporter.h"
#include "shared/ErrorReportForm.h"
#include "shared/FileModule.h"
#include "shared/LockToken.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

// The lock token of a growing PDF goes once its first conversion is over, whether or not it wrote
// the PDF: left standing it would hold back every later item for good.
void DeleteLockToken(ProcessRun& run, const std::string& expectedOutput, const std::string& output) {
    for (const std::string& pdf : {expectedOutput, output}) {
        if (pdf.empty()) continue;
        IgnoreErr("delete the lock token", [&] {
            if (const auto token = FindLockToken(pdf)) Fso(run.so).DeleteFile(token->string(), true);
        });
    }
}

void RunSingleConversion(ProcessRun& run, const std::string& source, const std::vector<std::string>& tokens) {
    SingleConversion request = ReadSingleConversion(tokens);
    if (request.destination.empty()) {
        NoteFailure(run.so, "Nothing was converted: no destination is given for " + source + ".");
        return;
    }
    // The item's attachment folder is the run's, whatever becomes of the conversion.
    if (!request.attachmentFolder.empty()) run.runTemporaries.push_back(request.attachmentFolder);
    // Only a person or a script writes such a number: there is nothing to save the item as, and its
    // page goes as after any conversion.
    if (WordFormatExtension(request.format).empty()) {
        NoteFailedConversion(run.so, request.destination, request.format);
        subDeleteConvertedSource(run, source);
        return;
    }
    run.gblnForward = request.forward;
    // The first item of a growing PDF holds its place until its pages, attachments included, are in.
    SinglePdfTurn turn(run, source);
    turn.AwaitTurn();

    const std::string destination = request.destination;
    const std::string expectedOutput = destination + WordFormatExtension(request.format);
    const std::string output =
        request.replaceReadOnly ? ConvertReplacingReadOnly(run, source, request.destination, request.format)
                                : ConvertRTF2WordDocuments(run, source, request.destination, request.format, false);
    if (output.empty()) NoteFailedConversion(run.so, destination, request.format);
    DeleteLockToken(run, expectedOutput, output);
    const std::string attachmentPdfs = AttachmentsToPDF(run, output, request.attachmentFolder, request.format, "");
    if (run.gblnForward) AttachPDFsToMail(run, output, attachmentPdfs, request.format, true);
    // Waited for also without a turn, so that attachments a merger failed to add are reported.
    WaitForAttachmentMergers(run);
}

void RunAttach(ProcessRun& run, const CommandLine& line) {
    AttachFileToMail(run, line.path1);
    if (!line.path2.empty() && Fso(run.so).FileExists(line.path2)) AttachFileToMail(run, line.path2);
    DisplayMail(run);
}

}  // namespace

void Main(ProcessRun& run, std::string_view argumentText) {
    SharedObjects& so = run.so;
    // The image conversion measures pictures on this hidden form.
    frmPicture(run).Load();
    if (argumentText.empty()) {
        so.forms.MsgBox("Invalid command!", forms::vbCritical, so.identity.title);
        NoteFailure(so, "Invalid command!");
        if (run.endProcess) run.endProcess();
        return;
    }

    // Held until the run has cleared away what it was handed.
    std::unique_ptr<RunRecord> record;
    RunReported(so, "Main.Initialize", [&](Procedure& proc) {
        proc.at(10);
        FileModule::Initialize(so);
        proc.at(20);
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->ReadSettings();

        proc.at(30);
        const CommandLine line = ReadCommandLine(argumentText);
        // What runs that died left goes now; what this one is handed is noted while it lives.
        RemoveWhatDeadRunsLeft(run);
        record = RecordHanded(run, line);
        proc.at(40);
        if (!Fso(so).FileExists(line.path1)) {
            NoteFailure(so, line.path1.empty() ? "Nothing was converted: no file is named."
                                               : "Nothing was converted: there is no file " + line.path1 + ".");
        } else {
            switch (ModeOf(line.path1)) {
            case RunMode::Job: {
                proc.at(50);
                const JobFlags flags = ReadJobFlags(line.tokens);
                run.gblnMerge = flags.merge;
                run.gblnForward = flags.forward;
                proc.at(60);
                ProcessXML(run, line.path1, flags);
                break;
            }
            case RunMode::Attach:
                proc.at(70);
                RunAttach(run, line);
                break;
            case RunMode::SingleConversion:
                proc.at(80);
                RunSingleConversion(run, line.path1, line.tokens);
                break;
            }
        }
    });
    RemoveRunTemporaries(run);
    if (record) RemoveWhatRunWasHanded(run, *record);
    record.reset();
    run.gMailItem.reset();
    Terminate(run);
}

void Terminate(ProcessRun& run) noexcept {
    SharedObjects& so = run.so;
    IgnoreErr("release the settings", [&] { so.objSettings.reset(); });
    subReleaseOutlookObjects(so);
    IgnoreErr("release the file-system object", [&] { so.objFSO.reset(); });
    IgnoreErr("release the error form", [&] { so.frmErrorReport.reset(); });
    IgnoreErr("release the notice", [&] { run.fOutlookAlert.reset(); });
    QuitWord(run.objWordApp);
    subQuitPowerPoint(run);
    subQuitExcel(run);
    IgnoreErr("unload frmPicture", [&] {
        if (run.frmPicture) run.frmPicture->Unload();
    });
    run.frmPicture.reset();
    // Stops at a form that refuses to unload; the process ends all the same.
    IgnoreErr("unload the forms", [&] { so.forms.UnloadAll(); });
    if (run.endProcess) IgnoreErr("end the process", [&] { run.endProcess(); });
}

void subErrorHook() {}

void subReleaseOutlookObjects(SharedObjects& so) noexcept {
    IgnoreErr("release the namespace", [&] { so.objNameSpace.reset(); });
    IgnoreErr("release Outlook", [&] { so.objOutlookApp.reset(); });
}

}  // namespace pw
