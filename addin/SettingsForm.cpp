#include "addin/SettingsForm.h"

#include <cstdint>

#include "addin/PaperSizeList.h"
#include "platform/core/Procedure.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

using forms::ControlKind;

struct CheckBoxField {
    const char* control;
    std::int16_t cSettings::*field;
};

constexpr CheckBoxField kCheckBoxes[] = {
    {"chkOutputSubFolder", &cSettings::intOutputToSubFolder},
    {"chkOutputAttachments", &cSettings::intSaveAttachments},
    {"chkExcludeInlineImages", &cSettings::intExcludeInlineImages},
    {"chkExcludeHiddenAttachments", &cSettings::intExcludeHiddenAttachments},
    {"chkOverwriteFiles", &cSettings::intOverwriteAttachments},
    {"chkExcludeAutoDocuments", &cSettings::intExcludeAttachmentsOutputForAuto},
    {"chkExportAttachmentsToPDF", &cSettings::intExportAttachmentsToPDF},
    {"chkExcludeAttachmentPDFs", &cSettings::intExcludeAttachmentPDFs},
    {"chkIgnoreStylesInAttachment", &cSettings::intIgnoreStylesInHTMLAttachment},
};

constexpr const char* kSavedAttachmentBoxes[] = {"chkExcludeInlineImages", "chkExcludeHiddenAttachments",
                                                 "chkOverwriteFiles", "chkExcludeAutoDocuments"};

// Unchecked, checked and grayed are what a check box can show. Any other stored value is non-zero,
// which every reader of the option takes as set ("-1" among them): it shows ticked, so that Save
// keeps the option on, and the load goes on.
int CheckValue(std::int16_t stored) { return stored >= 0 && stored <= 2 ? stored : 1; }

// The option button for a stored index; an index without a button selects the first, the default.
int OptionIndex(std::int16_t stored, const forms::OptionGroup& group) {
    return stored >= 0 && stored < group.Count() ? stored : 0;
}

std::int16_t Checked(const forms::Control& box) { return static_cast<std::int16_t>(box.Value); }

}  // namespace

SettingsForm::SettingsForm(SharedObjects& so) : Form(so.forms, "fSettings"), so_(so) {
    Caption = "Settings";
    Width = kClientWidth;
    Height = kClientHeight;
    const auto addCaptioned = [this](const char* name, ControlKind kind, const char* caption) -> forms::Control& {
        auto& control = add(name, kind);
        control.Caption = caption;
        return control;
    };
    const auto addOption = [this](const char* array, int index, const char* caption) -> forms::Control& {
        auto& button = add(forms::ArrayElement(array, index), ControlKind::OptionButton);
        button.Caption = caption;
        return button;
    };

    addCaptioned("fraPageSetup", ControlKind::Frame, "Page Setup").Move(120, 120, 4335, 1935);
    addCaptioned("lblPaperSize", ControlKind::Label, "Paper Size").Move(240, 360, 1455, 255);
    auto& paperSize = add("cboPaperSize", ControlKind::ComboBox);
    paperSize.Move(240, 600, 3495, 315);
    paperSize.Style = forms::vbComboDropdownList;
    addCaptioned("lblOrientation", ControlKind::Label, "Orientation").Move(240, 1080, 1095, 255);
    addOption("optOrientation", 0, "Portrait").Move(240, 1320, 1575, 255);
    addOption("optOrientation", 1, "Landscape").Move(2160, 1320, 1575, 255);

    addCaptioned("fraAttachmentsOutput", ControlKind::Frame, "Attachments Output").Move(4560, 120, 4335, 1935);
    addCaptioned("chkOutputAttachments", ControlKind::CheckBox, "Output attachments to a subfolder")
        .Move(120, 240, 3975, 255);
    addCaptioned("chkExcludeInlineImages", ControlKind::CheckBox, "Exclude inline images").Move(480, 600, 3735, 255);
    addCaptioned("chkExcludeHiddenAttachments", ControlKind::CheckBox, "Exclude hidden attachments")
        .Move(480, 840, 3735, 255);
    addCaptioned("chkOverwriteFiles", ControlKind::CheckBox, "Overwrite existing attachment files (if any)")
        .Move(480, 1080, 3735, 255);
    addCaptioned("chkExcludeAutoDocuments", ControlKind::CheckBox, "Exclude attachments output on automation")
        .Move(480, 1560, 3735, 255);

    addCaptioned("fraAppendPDF", ControlKind::Frame, "Append PDF").Move(120, 2160, 4335, 3855);
    addCaptioned("lblAppendPDF", ControlKind::Label, "When appending to existing PDF").Move(120, 240, 4095, 255);
    addOption("OptionAppend", 0, "Output to the existing PDF").Move(240, 480, 3015, 255);
    addOption("OptionAppend", 1, "Output a new file").Move(240, 720, 3015, 255);

    addCaptioned("fraAttachmentsToPDF", ControlKind::Frame, "Attachments to PDF").Move(4560, 2160, 4335, 3855);
    addCaptioned("chkExportAttachmentsToPDF", ControlKind::CheckBox, "Export attachments as PDF")
        .Move(120, 240, 2295, 255);
    addCaptioned("lblExportMark", ControlKind::Label, "*").Move(2400, 240, 255, 255);
    addCaptioned("chkOutputSubFolder", ControlKind::CheckBox, "Output to a subfolder").Move(360, 600, 2295, 255);
    addOption("optAttachmentsPDF", 0, "Output to individual PDF").Move(360, 960, 3855, 255);
    addOption("optAttachmentsPDF", 1, "Merge all attachments to a single PDF").Move(360, 1200, 3855, 255);
    addOption("optAttachmentsPDF", 2, "Append all attachments to the email PDF").Move(360, 1440, 3735, 255);
    addCaptioned("chkExcludeAttachmentPDFs", ControlKind::CheckBox, "Exclude attachment PDFs when forwarding")
        .Move(360, 1800, 3495, 255);
    addCaptioned("chkIgnoreStylesInAttachment", ControlKind::CheckBox, "Ignore Styles in HTML attachments")
        .Move(360, 2040, 3495, 255);
    addCaptioned("lblNoteMark", ControlKind::Label, "*").Move(120, 2520, 135, 255);
    addCaptioned("lblNote", ControlKind::Label,
                 "Only those attachments with extension docx, docm, doc, htm, html, mht, mhtml, dotx, dotm, dot, rtf, "
                 "txt, odt, wpd, wps, xl, xlsx, xlsm, xlsb, xlam, xltx, xltm, xls, xlt, xla, xlm, xlw, odc, uxdc, "
                 "ods, csv, prn, pptx, ppt, pptm, ppsx, pps, ppsm, potx, pot, potm, odp, gif, bmp, png, tif, tiff, "
                 "jpg, psd, pcx")
        .Move(360, 2400, 3855, 1335);

    addCaptioned("cmdExit", ControlKind::Button, "Exit").Move(5880, 6120, 1335, 660);
    addCaptioned("cmdSave", ControlKind::Button, "Save").Move(7320, 6120, 1335, 660);

    optOrientation().WireClicks();
    OptionAppend().WireClicks();
    optAttachmentsPDF().WireClicks();
    control("chkOutputAttachments").OnClick = [this] { chkOutputAttachments_Click(); };
    control("chkExportAttachmentsToPDF").OnClick = [this] { chkExportAttachmentsToPDF_Click(); };
    control("cmdSave").OnClick = [this] { cmdSave_Click(); };
    control("cmdExit").OnClick = [this] { cmdExit_Click(); };
}

void SettingsForm::Form_Load() {
    RunReported(so_, "fSettings.Form_Load", [&](Procedure& proc) {
        proc.at(10);
        // A kept instance loads again after each unload, with its controls as it left them.
        auto& paperSize = control("cboPaperSize");
        paperSize.List.clear();
        for (const auto& entry : kPaperSizeList) paperSize.List.emplace_back(entry.name);
        proc.at(20);
        const cSettings& settings = Settings(so_);
        optOrientation().Select(OptionIndex(settings.intPaperOrientation, optOrientation()));
        proc.at(30);
        paperSize.ListIndex = fncListIndexFromPaperSize(settings.intPaperSize);
        proc.at(40);
        for (const auto& box : kCheckBoxes) control(box.control).Value = CheckValue(settings.*box.field);
        OptionAppend().Select(OptionIndex(settings.intAppendPDFOption, OptionAppend()));
        optAttachmentsPDF().Select(OptionIndex(settings.intAttachmentsPDF, optAttachmentsPDF()));
        proc.at(50);
        chkOutputAttachments_Click();
        chkExportAttachmentsToPDF_Click();
    });
}

// A grayed box counts as ticked, as every reader of the option counts any non-zero value as set.
void SettingsForm::chkOutputAttachments_Click() {
    const bool enabled = control("chkOutputAttachments").Value != 0;
    for (const char* name : kSavedAttachmentBoxes) control(name).Enabled = enabled;
}

void SettingsForm::chkExportAttachmentsToPDF_Click() {
    const bool enabled = control("chkExportAttachmentsToPDF").Value != 0;
    const auto modes = optAttachmentsPDF();
    for (int i = 0; i < modes.Count(); ++i) modes[i].Enabled = enabled;
    control("chkExcludeAttachmentPDFs").Enabled = enabled;
    control("chkOutputSubFolder").Enabled = enabled;
}

void SettingsForm::cmdSave_Click() {
    RunReported(so_, "fSettings.cmdSave_Click", [&](Procedure& proc) {
        proc.at(10);
        cSettings& settings = Settings(so_);
        // Without a selected entry there is no new size to take: the current one stays.
        if (const auto code = fncPaperSizeFromList(control("cboPaperSize").ListIndex)) settings.intPaperSize = *code;
        proc.at(20);
        settings.intPaperOrientation = optOrientation()[0].Value ? 0 : 1;
        proc.at(30);
        settings.intSaveAttachments = Checked(control("chkOutputAttachments"));
        settings.intExcludeInlineImages = Checked(control("chkExcludeInlineImages"));
        settings.intOutputToSubFolder = Checked(control("chkOutputSubFolder"));
        settings.intExcludeHiddenAttachments = Checked(control("chkExcludeHiddenAttachments"));
        settings.intOverwriteAttachments = Checked(control("chkOverwriteFiles"));
        settings.intExcludeAttachmentsOutputForAuto = Checked(control("chkExcludeAutoDocuments"));
        settings.intExportAttachmentsToPDF = Checked(control("chkExportAttachmentsToPDF"));
        proc.at(100);
        const auto modes = optAttachmentsPDF();
        settings.intAttachmentsPDF = modes[0].Value ? 0 : modes[1].Value ? 1 : 2;
        proc.at(110);
        settings.intAppendPDFOption = OptionAppend()[0].Value ? 0 : 1;
        proc.at(120);
        settings.intExcludeAttachmentPDFs = Checked(control("chkExcludeAttachmentPDFs"));
        settings.intIgnoreStylesInHTMLAttachment = Checked(control("chkIgnoreStylesInAttachment"));
        proc.at(140);
        settings.WriteSettings();
        proc.at(150);
        Unload();
    });
}

void SettingsForm::cmdExit_Click() { Unload(); }

}  // namespace pw
