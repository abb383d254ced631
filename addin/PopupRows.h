// The rows of the command bar's Export and Attach-and-Forward popups: captions, faces, tooltips, the
// format each passes and the entry points its clicks call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "addin/ExportCommands.h"
#include "platform/commandbars/CommandBars.h"

namespace pw {

struct PopupRow {
    const char* singleCaption;    // also the caption the row is made with
    const char* multipleCaption;  // a merge row keeps its one caption
    commandbars::MsoButtonStyle style;
    int faceId;  // 0: no face is set (caption-only rows)
    const char* tooltip;
    std::int16_t format;  // Word's save-format number
    bool merge;
};

// What tells one popup of the family from the other.
struct PopupKind {
    const char* caption;
    const char* addButtonsLabel;  // the label under which building reports its error
    const char* clickLabel;       // the label under which an error escaping a click is reported
    ExportCommands::WithFormat ExportCommands::*formatEntry;
    ExportCommands::WithFormat ExportCommands::*mergeEntry;
    std::vector<PopupRow> rows;   // top to bottom
};

// "Export...", sixteen rows; "Attach and Forward...", the same without the filtered web-page rows.
const PopupKind& ExportPopupKind();
const PopupKind& ForwardPopupKind();

}  // namespace pw
