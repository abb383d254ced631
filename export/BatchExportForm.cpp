#include "export/BatchExportForm.h"

#include <optional>
#include <string>
#include <vector>

#include "export/BrowseForFolder.h"
#include "export/FileSystem.h"
#include "export/FormatTable.h"
#include "export/IllegalChars.h"
#include "export/JobFile.h"
#include "export/OutputNames.h"
#include "export/ProcessingCommandLine.h"
#include "export/ProcessingStart.h"
#include "export/SingleExport.h"
#include "export/SingleList.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/core/Unicode.h"
#include "platform/files/PathStyle.h"
#include "shared/ErrorReporter.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"

namespace pw {

namespace {

using forms::ControlKind;

constexpr int kForwardHeight = 2600;
constexpr int kExportHeight = 3400;

// The output paths of one run, compared without regard to letter case.
class UsedOutputs {
public:
    explicit UsedOutputs(SharedObjects& so) : list_(so) {}
    bool Contains(const std::string& output) const { return list_.dicList && list_.dicList->Exists(output); }
    void Add(const std::string& output) {
        if (list_.dicList && !list_.dicList->Exists(output)) list_.dicList->Add(output, output);
    }

private:
    cSingleList list_;
};

}  // namespace

BatchExportForm::BatchExportForm(SharedObjects& so) : Form(so.forms, "fBatchExport"), so_(so) {
    Width = 6750;
    Height = 2895;
    add("picDestination", ControlKind::PictureBox).Move(120, 120, 6615, 615);
    add("Label1", ControlKind::Label, "picDestination");
    add("txtDestinationFolder", ControlKind::TextBox, "picDestination").Move(0, 240, 6015, 0);
    add("cmdBrowse", ControlKind::Button, "picDestination").Move(6120, 200, 375, 375);
    add("picCommon", ControlKind::PictureBox).Move(0, 840, 6735, 2055);
    add("Label4", ControlKind::Label, "picCommon");
    add("Picture1", ControlKind::PictureBox, "picCommon");
    add(forms::ArrayElement("optDocumentName", 0), ControlKind::OptionButton, "Picture1");
    add(forms::ArrayElement("optDocumentName", 1), ControlKind::OptionButton, "Picture1");
    add("txtGenericName", ControlKind::TextBox, "picCommon").Move(2400, 240, 3735, 0);
    add("lblGeneric", ControlKind::Label, "picCommon");
    add("chkOverwrite", ControlKind::CheckBox, "picCommon");
    add("pb", ControlKind::ProgressBar, "picCommon").Move(120, 1320, 3615, 0);
    add("lblWarning", ControlKind::Label, "picCommon").Move(120, 1560, 3615, 0);
    add("cmdProcess", ControlKind::Button, "picCommon").Move(3840, 1320, 1335, 580);
    add("cmdCancel", ControlKind::Button, "picCommon").Move(3840, 1320, 1335, 580);
    add("cmdExit", ControlKind::Button, "picCommon").Move(5280, 1320, 1335, 580);

    control("cmdBrowse").OnClick = [this] { cmdBrowse_Click(); };
    for (int i = 0; i < 2; ++i) {
        control(forms::ArrayElement("optDocumentName", i)).OnClick = [this, i] {
            DocumentName().Select(i);
            optDocumentName_Click(i);
        };
    }
    control("cmdProcess").OnClick = [this] { cmdProcess_Click(); };
    control("cmdCancel").OnClick = [this] { cmdCancel_Click(); };
    control("cmdExit").OnClick = [this] { cmdExit_Click(); };
}

forms::OptionGroup BatchExportForm::DocumentName() { return forms::OptionGroup(*this, "optDocumentName", 2); }

void BatchExportForm::Form_Load() {
    Caption = "Batch Export";
    control("Label1").Caption = "Specify the destination folder to save all the documents";
    control("Label4").Caption = "Specify document naming scheme";
    control("optDocumentName(0)").Caption = "Use a Generic Name";
    control("optDocumentName(1)").Caption = "Use Mail Subject";
    DocumentName().Select(0);
    control("lblGeneric").Caption = "Generic1.pdf, Generic2.pdf.....";
    control("chkOverwrite").Caption = "Overwrite existing files";
    control("chkOverwrite").Value = 0;
    control("pb").Visible = false;
    control("lblWarning").Visible = false;
    control("cmdProcess").Caption = "Process";
    control("cmdCancel").Caption = "Cancel";
    control("cmdCancel").Visible = false;
    control("cmdExit").Caption = "Exit";
}

void BatchExportForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    // A shutdown unloading every form is let through; the loop sees the form gone and stops.
    if (!processing_ || mode != forms::UnloadMode::CloseBox) return;
    stopRequested_ = true;
    cancel = true;
}

void BatchExportForm::subSetUI() {
    Load();
    auto& common = control("picCommon");
    if (blnForward) {
        control("picDestination").Visible = false;
        common.Top = 120;
        Height = kForwardHeight;
    } else {
        control("picDestination").Visible = true;
        Height = kExportHeight;
    }
}

void BatchExportForm::cmdBrowse_Click() {
    control("txtDestinationFolder").Text = BrowseForFolder(so_.forms, 0, "Select a destination folder");
}

void BatchExportForm::optDocumentName_Click(int index) {
    auto& generic = control("txtGenericName");
    generic.Enabled = false;
    if (index == 0) generic.Enabled = true;
}

void BatchExportForm::cmdCancel_Click() {
    // Process stays hidden until the loop has ended, so that no second run can start inside this one.
    control("cmdCancel").Visible = false;
    stopRequested_ = true;
}

void BatchExportForm::cmdExit_Click() { Unload(); }

void BatchExportForm::subEnableControls(bool enabled) {
    for (const char* name : {"txtGenericName", "cmdBrowse", "cmdExit", "optDocumentName(0)", "optDocumentName(1)"})
        control(name).Enabled = enabled;
}

void BatchExportForm::Warn(const std::string& text) {
    auto& warning = control("lblWarning");
    warning.Caption = text;
    warning.Visible = true;
}

void BatchExportForm::cmdProcess_Click() {
    if (processing_) return;
    control("lblWarning").Visible = false;
    stopRequested_ = false;
    processing_ = true;
    const bool done = Process();
    processing_ = false;
    if (done) Unload();
}

bool BatchExportForm::Process() {
    Procedure proc("fBatchExport.cmdProcess_Click");
    // Where the form goes back to after a run that did not hand a job over.
    auto restore = [this] {
        MousePointer = forms::vbDefault;
        subEnableControls(true);
        control("pb").Visible = false;
        control("cmdProcess").Visible = true;
        control("cmdCancel").Visible = false;
    };
    try {
        proc.at(10);
        std::string destination;
        if (blnForward) {
            destination = StripTrailingSlash(TemporaryPath(so_));
        } else {
            destination = control("txtDestinationFolder").Text;
            if (destination.empty()) {
                Warn("Please specify a destination folder!");
                return false;
            }
            if (!FileSystem(so_).FolderExists(destination)) {
                Warn("The selected folder is invalid!");
                return false;
            }
        }
        proc.at(20);
        const bool useSubject = DocumentName().Selected() != 0;
        const std::string generic = control("txtGenericName").Text;
        if (!useSubject && generic.empty()) {
            Warn("Please input a generic name for all documents!");
            return false;
        }
        proc.at(30);
        control("cmdProcess").Visible = false;
        control("cmdCancel").Visible = true;
        subEnableControls(false);
        MousePointer = forms::vbHourglass;

        proc.at(40);
        const auto explorer = Deref(so_.objOutlookApp).ActiveExplorer();
        const auto selection = explorer ? explorer->Selection() : nullptr;
        if (!selection) {
            restore();
            return true;
        }
        proc.at(50);
        JobFile job(so_);
        const int count = selection->Count();
        auto& bar = control("pb");
        bar.Max = count;
        bar.Visible = true;
        UsedOutputs used(so_);
        // The job file and the items' pages are the run's once it starts.
        std::vector<std::string> handed;
        const std::string extension = GetExtensionForFormat(intDocumentFormat);
        const bool overwrite = control("chkOverwrite").Value != 0;
        auto& fso = FileSystem(so_);
        // The one way an output path is made, so that the test for a name already used matches it.
        auto outputFor = [&](const std::string& name) {
            return StripTrailingSlash(files::PathJoin(StripTrailingSlash(destination), RemoveIllegalChars(name)));
        };
        // Forwarded documents are this run's own: a file of the name in the temporary folder belongs to
        // another run, so the name is numbered instead of the item being skipped.
        auto taken = [&](const std::string& name) {
            const std::string output = outputFor(name);
            return used.Contains(output) || (blnForward && fso.FileExists(output + extension));
        };

        for (int i = 1; i <= count; ++i) {
            proc.at(60);
            if (stopRequested_) break;
            so_.forms.DoEvents();
            // Outlook quit during the yield: the add-in's objects are gone and the form with them.
            if (!Loaded() || !so_.objOutlookApp) return false;
            proc.at(70);
            const auto item = selection->Item(i);
            proc.at(80);
            const std::string name =
                BatchDocumentName(useSubject ? Deref(item).Subject() : generic, useSubject, i, taken);
            proc.at(90);
            bar.Value = i;
            const std::string output = outputFor(name);
            proc.at(100);
            if (!blnForward && !overwrite && fso.FileExists(output + extension)) continue;
            proc.at(110);
            std::string attachmentFolder;
            const std::string html = SaveDocumentFromSpecfiedPath(so_, item, output, intDocumentFormat,
                                                                  {.forward = blnForward}, attachmentFolder);
            job.AddConvertFile(intDocumentFormat, html, output, attachmentFolder);
            if (!html.empty()) handed.push_back(html);
            used.Add(output);
        }

        proc.at(120);
        std::string jobFile;
        try {
            jobFile = job.Save(std::nullopt);
        } catch (...) {
            // Told, and the form stays for another try: nothing was exported.
            ReportError(so_, CaughtErr(), proc);
            restore();
            return false;
        }
        proc.at(130);
        handed.insert(handed.begin(), jobFile);
        StartProcessing(so_, BatchJobCommandLine(jobFile, blnForward), handed);
        restore();
        return true;
    } catch (...) {
        // The form stays in its processing state, to be closed with its close box.
        ReportError(so_, CaughtErr(), proc);
        return false;
    }
}

}  // namespace pw
