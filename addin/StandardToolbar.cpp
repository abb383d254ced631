#include "addin/StandardToolbar.h"

#include <string>
#include <vector>

#include "addin/AboutForm.h"
#include "addin/ExportCommands.h"
#include "addin/HelpDocument.h"
#include "addin/HostGuard.h"
#include "addin/RibbonCallbacks.h"
#include "addin/SettingsForm.h"
#include "addin/SharedForm.h"
#include "addin/StartStop.h"
#include "addin/ToolbarPosition.h"
#include "export/AutomationForm.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/OutlookAccess.h"
#include "shared/ProgramLauncher.h"
#include "shared/ReportedRun.h"

namespace pw {

using namespace commandbars;

cStandardTB::cStandardTB(AddInState& addin)
    : so_(addin.so),
      addin_(addin),
      objForwardPopup_(std::make_shared<FormatPopup>(addin, ForwardPopupKind())),
      objExportPopup_(std::make_shared<FormatPopup>(addin, ExportPopupKind())) {}

cStandardTB::~cStandardTB() { subRemoveButtons(); }

void cStandardTB::SetCurrExplorer(std::shared_ptr<outlook::Explorer> explorer) {
    close_.reset();
    selectionChange_.reset();
    activate_.reset();
    oueCurrExplorer_ = std::move(explorer);
    if (!oueCurrExplorer_) return;
    auto& events = oueCurrExplorer_->Events();
    const auto self = shared_from_this();
    close_ = events.Close.subscribe(
        GuardedHandler(so_, self, "Toolbar.Close", [](cStandardTB& bar) { bar.oueCurrExplorer_Close(); }));
    selectionChange_ = events.SelectionChange.subscribe(GuardedHandler(
        so_, self, "Toolbar.SelectionChange", [](cStandardTB& bar) { bar.oueCurrExplorer_SelectionChange(); }));
    // The popups and the ribbon follow the window the user turns to, whose selection did not change.
    activate_ = events.Activate.subscribe(GuardedHandler(
        so_, self, "Toolbar.Activate", [](cStandardTB& bar) { bar.oueCurrExplorer_SelectionChange(); }));
}

void cStandardTB::SetMonitorApp(std::shared_ptr<outlook::Application> application) {
    quit_.reset();
    ouaMonitorApp_ = std::move(application);
    if (!ouaMonitorApp_) return;
    quit_ = ouaMonitorApp_->Events().Quit.subscribe(
        GuardedHandler(so_, shared_from_this(), "Toolbar.Quit", [](cStandardTB& bar) { bar.ouaMonitorApp_Quit(); }));
}

void cStandardTB::AddButton(ButtonSink& sink, CommandBarControls& controls, const ButtonLook& look, const char* label,
                            void (cStandardTB::*action)()) {
    auto button = AsButton(controls.Add(msoControlButton, 1, true));
    sink.Set(button, GuardedHandler(so_, shared_from_this(), label,
                                    [action](cStandardTB& bar, const auto&, bool&) { (bar.*action)(); }));
    CommandBarButton& added = Deref(button);
    added.SetCaption(look.caption);
    added.SetStyle(look.style);
    if (look.faceId != 0) added.SetFaceId(look.faceId);
    added.SetTooltipText(look.tooltip);
    added.SetEnabled(true);
    if (look.beginGroup) added.SetBeginGroup(true);
}

void cStandardTB::subAddButtons() {
    const auto bars =
        IgnoreErr("explorer's bars", [&] { return Deref(oueCurrExplorer_).CommandBars(); }).value_or(nullptr);
    if (!bars || IgnoreErr("count bars", [&] { return bars->Count(); }).value_or(0) == 0) return;

    RunReported(so_, "Toolbar.AddButtons", [&](Procedure& proc) {
        proc.at(20);
        objExplorerToolbar = bars->Add(kToolbarName, msoBarTop, false, true);
        proc.at(30);
        subReadRegToolbar(so_, objExplorerToolbar);
        // Decided before the controls are added, so that a bar whose building stops half-way is not
        // left showing under a version whose explorers have a ribbon instead.
        proc.at(35);
        Deref(objExplorerToolbar).SetVisible(GetVersion(so_) <= 12);
        auto& controls = Deref(objExplorerToolbar->Controls());

        proc.at(40);
        cmdTitle_ = AsButton(controls.Add(msoControlButton, 1, true));
        auto& title = Deref(cmdTitle_);
        title.SetCaption(" Parchwise ");
        title.SetStyle(msoButtonCaption);
        title.SetBuiltInFace(true);
        title.SetTooltipText(so_.identity.productPage);
        // Greyed, it reads as a label.
        title.SetEnabled(false);
        title.SetState(msoButtonUp);
        title.SetHyperlinkType(msoCommandBarButtonHyperlinkOpen);

        proc.at(50);
        objForwardPopup_->subAddButtons(objExplorerToolbar, true);
        objExportPopup_->subAddButtons(objExplorerToolbar, true);

        proc.at(60);
        AddButton(cmdAddToExistingPDF_, controls,
                  {"Add To existing PDF...", msoButtonIconAndCaption, 143,
                   "Add the selected items to an existing PDF document", true},
                  "Toolbar.cmdAddToExistingPDF.Click", &cStandardTB::cmdAddToExistingPDF_Click);

        proc.at(70);
        AddButton(cmdSettings_, controls, {"Settings", msoButtonIcon, 4211, "Apply settings to documents", true},
                  "Toolbar.cmdSettings_Click", &cStandardTB::cmdSettings_Click);

        proc.at(80);
        AddButton(cmdAutomation_, controls,
                  {"Automation", msoButtonIconAndCaption, 2144, "Automatic document generation", false},
                  "Toolbar.cmdAutomation_Click", &cStandardTB::cmdAutomation_Click);

        proc.at(90);
        mnuHelp_ = AsPopup(controls.Add(msoControlPopup, 1, true));
        if (mnuHelp_) {
            proc.at(100);
            mnuHelp_->SetCaption("Help");
            mnuHelp_->SetBeginGroup(true);
            auto& helpControls = Deref(mnuHelp_->Controls());
            AddButton(cmdHelpTopics_, helpControls,
                      {"Help Topics", msoButtonIconAndCaption, 983, "Refer to topics in the help documentation", false},
                      "Toolbar.cmdHelpTopics.Click", &cStandardTB::cmdHelpTopics_Click);
            proc.at(110);
            AddButton(cmdVideoTour_, helpControls,
                      {"Video Tour", msoButtonIconAndCaption, 3525,
                       "Watch video tour of Parchwise for Outlook 2007/2010 online", false},
                      "Toolbar.cmdVideoTour_Click", &cStandardTB::cmdVideoTour_Click);
            proc.at(120);
            AddButton(cmdProductPage_, helpControls,
                      {"Visit product page", msoButtonIconAndCaption, 7276,
                       "Visit the product home page of Parchwise for Outlook", false},
                      "Toolbar.cmdProductPage.Click", &cStandardTB::cmdProductPage_Click);
            proc.at(130);
            AddButton(cmdAbout_, helpControls, {"About Parchwise", msoButtonCaption, 0, "About this addon", true},
                      "Toolbar.cmdAbout.Click", &cStandardTB::cmdAbout_Click);
        }
    });
}

void cStandardTB::subRemoveButtons() noexcept {
    // Whatever removes the bar (its window closing, a folder switch, Outlook quitting), the place the
    // user gave it is kept for the next bar.
    if (objExplorerToolbar) subWriteRegToolbar(so_, objExplorerToolbar);

    if (cmdTitle_) IgnoreErr("delete title", [&] { cmdTitle_->Delete(); });
    cmdTitle_.reset();
    for (ButtonSink* button : {&cmdSettings_, &cmdAutomation_, &cmdAddToExistingPDF_, &cmdVideoTour_}) {
        if (*button) IgnoreErr("delete button", [&] { (*button)->Delete(); });
        button->Clear();
    }
    for (auto* popup : {&objExportPopup_, &objForwardPopup_}) {
        if (*popup) (*popup)->RemoveButtons();
        popup->reset();
    }
    for (ButtonSink* button : {&cmdHelpTopics_, &cmdProductPage_, &cmdAbout_}) {
        if (*button) IgnoreErr("delete help button", [&] { (*button)->Delete(); });
        button->Clear();
    }
    if (mnuHelp_) IgnoreErr("delete help popup", [&] { mnuHelp_->Delete(); });
    mnuHelp_.reset();
    if (objExplorerToolbar) IgnoreErr("delete bar", [&] { objExplorerToolbar->Delete(); });
    objExplorerToolbar.reset();

    // Bars of that name another object or an earlier run left on the window; listed first, as
    // deleting one renumbers the rest.
    if (oueCurrExplorer_) {
        std::vector<std::shared_ptr<CommandBar>> named;
        IgnoreErr("list bars", [&] {
            const auto bars = oueCurrExplorer_->CommandBars();
            for (int i = 1; i <= Deref(bars).Count(); ++i) {
                auto bar = bars->Item(i);
                if (IgnoreErr("bar name", [&] { return Deref(bar).Name(); }).value_or("") == kToolbarName)
                    named.push_back(std::move(bar));
            }
        });
        for (const auto& bar : named) IgnoreErr("delete bar by name", [&] { bar->Delete(); });
    }

    SetCurrExplorer(nullptr);
    SetMonitorApp(nullptr);
}

void cStandardTB::oueCurrExplorer_Close() {
    RunReported(so_, "oueCurrExplorer_Close", [&](Procedure& proc) {
        // The bar's place is saved as it is removed.
        proc.at(10);
        subRemoveButtons();
        proc.at(20);
        subShutDownOutlook(addin_);
    });
}

void cStandardTB::oueCurrExplorer_SelectionChange() noexcept {
    const auto selection = IgnoreErr("selection", [&] {
        const auto explorer = Deref(so_.objOutlookApp).ActiveExplorer();
        return Deref(explorer).Selection();
    }).value_or(nullptr);
    const int count = selection ? IgnoreErr("count", [&] { return selection->Count(); }).value_or(0) : 0;
    if (count == 0) {
        if (objExportPopup_) objExportPopup_->HideAll();
        if (objForwardPopup_) objForwardPopup_->HideAll();
        addin_.blnMultipleSelection = false;
    } else if (count == 1) {
        // An item that cannot be taken changes nothing.
        if (IgnoreErr("first item", [&] { return selection->Item(1); }).value_or(nullptr)) {
            addin_.blnMultipleSelection = false;
            if (objExportPopup_) objExportPopup_->ShowRelevantButtons(false);
            if (objForwardPopup_) objForwardPopup_->ShowRelevantButtons(false);
        }
    } else {
        addin_.blnMultipleSelection = true;
        if (objExportPopup_) objExportPopup_->ShowRelevantButtons(true);
        if (objForwardPopup_) objForwardPopup_->ShowRelevantButtons(true);
    }
    IgnoreErr("invalidate ribbon", [&] { InvalidateRibbon(addin_); });
}

void cStandardTB::ouaMonitorApp_Quit() {
    subRemoveButtons();
    subKillObjects(addin_);
}

void cStandardTB::cmdAddToExistingPDF_Click() { Commands(addin_).AddItemsToExistingPDF(so_); }

void cStandardTB::cmdSettings_Click() { ShowSharedForm<SettingsForm>(addin_, "fSettings"); }

void cStandardTB::cmdAutomation_Click() { ShowSharedForm<AutomationForm>(addin_, "frmAuto"); }

void cStandardTB::cmdHelpTopics_Click() { OpenHelpDocument(so_); }

void cStandardTB::cmdVideoTour_Click() { RunApp(so_, so_.identity.videoTourPage, "", ""); }

void cStandardTB::cmdProductPage_Click() { RunApp(so_, so_.identity.productPage, "", ""); }

void cStandardTB::cmdAbout_Click() { ShowSharedForm<AboutForm>(addin_, "fAbout"); }

}  // namespace pw
