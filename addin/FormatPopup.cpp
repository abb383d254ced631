/*
 * Builds one popup on an explorer's command bar from its PopupKind and keeps a ButtonSink per row,
 * pairing the button with its guarded click handler. subAddButtons must run first. HideAll and
 * ShowRelevantButtons then switch rows as the selection changes. RemoveButtons, also run by the
 * destructor, deletes the rows before the popup. A click reaches Row_Click with the row's index,
 * which picks the kind's single or merge entry point and passes the row's format.
 */
#include "addin/FormatPopup.h"

#include "addin/HostGuard.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/ReportedRun.h"

namespace pw {

using namespace commandbars;

// rows_ starts with one empty sink per row of the kind, so its indexes match kind_.rows even
// before anything is built.
FormatPopup::FormatPopup(AddInState& addin, const PopupKind& kind)
    : so_(addin.so), addin_(addin), kind_(kind), rows_(kind.rows.size()) {}

FormatPopup::~FormatPopup() { RemoveButtons(); }

void FormatPopup::subAddButtons(const std::shared_ptr<CommandBar>& mnuExplorer, bool /*blnBeginGroup*/) {
    RunReported(so_, kind_.addButtonsLabel, [&](Procedure& proc) {
        proc.at(10);
        mnuPopup_ = AsPopup(Deref(Deref(mnuExplorer).Controls()).Add(msoControlPopup, 1, true));
        proc.at(20);
        // A control that does not come back as a popup ends the body quietly, with no rows and no
        // error.
        if (!mnuPopup_) return;
        proc.at(30);
        mnuPopup_->SetCaption(kind_.caption);
        // The popup begins a group whatever the bar asks.
        mnuPopup_->SetBeginGroup(true);
        const auto controls = mnuPopup_->Controls();
        bool firstMerge = true;
        for (std::size_t i = 0; i < kind_.rows.size(); ++i) {
            const PopupRow& row = kind_.rows[i];
            proc.at(40);
            auto button = AsButton(Deref(controls).Add(msoControlButton, 1, true));
            // The sink is stored before styling, so a row whose styling throws is still deleted by
            // RemoveButtons. The handler captures only its index and does nothing once the popup
            // is released.
            rows_[i].Set(button, GuardedHandler(so_, shared_from_this(), kind_.clickLabel,
                                                [i](FormatPopup& self, const auto&, bool&) { self.Row_Click(i); }));
            proc.at(50);
            Deref(button).SetStyle(row.style);
            button->SetCaption(row.singleCaption);
            // Caption-only rows carry face 0 and get no face.
            if (row.style != msoButtonCaption) button->SetFaceId(row.faceId);
            button->SetTooltipText(row.tooltip);
            // firstMerge stays true until the first merge row, and only that row begins a group:
            // row 8 in Export, row 7 in Forward.
            if (row.merge && firstMerge) button->SetBeginGroup(true);
            firstMerge = firstMerge && !row.merge;
        }
    });
}

void FormatPopup::HideAll() noexcept {
    for (const bool merge : {true, false}) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (kind_.rows[i].merge != merge) continue;
            IgnoreErr("hide row", [&] { Deref(rows_[i].get()).SetVisible(false); });
        }
    }
}

void FormatPopup::ShowRelevantButtons(bool blnMultipleMode) noexcept {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const PopupRow& row = kind_.rows[i];
        if (row.merge) continue;
        IgnoreErr("row caption", [&] {
            Deref(rows_[i].get()).SetCaption(blnMultipleMode ? row.multipleCaption : row.singleCaption);
        });
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (kind_.rows[i].merge) continue;
        IgnoreErr("show format row", [&] { Deref(rows_[i].get()).SetVisible(true); });
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!kind_.rows[i].merge) continue;
        IgnoreErr("show merge row", [&] { Deref(rows_[i].get()).SetVisible(blnMultipleMode); });
    }
}

void FormatPopup::RemoveButtons() noexcept {
    for (ButtonSink& row : rows_) {
        // A row that was never built has nothing to delete but is still cleared.
        if (row) IgnoreErr("delete row", [&] { row->Delete(); });
        row.Clear();
    }
    if (mnuPopup_) IgnoreErr("delete popup", [&] { mnuPopup_->Delete(); });
    mnuPopup_.reset();
}

// The row passes its format whatever its caption says; a merge row calls the merging entry point.
void FormatPopup::Row_Click(std::size_t row) {
    const PopupRow& clicked = kind_.rows[row];
    (Commands(addin_).*(clicked.merge ? kind_.mergeEntry : kind_.formatEntry))(so_, clicked.format);
}

}  // namespace pw
