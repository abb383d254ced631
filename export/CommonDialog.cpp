#include "export/CommonDialog.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/forms/Dialogs.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

// The name buffers the dialog writes into: this many blanks, announced one longer for the NUL.
constexpr std::size_t kBufferChars = 254;

std::size_t CharCount(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// What the caller reads back from a buffer the dialog wrote `text` and its NUL into: the buffer
// trimmed of blanks and cut before its first NUL. That drops the text's leading blanks; a text that
// fills the buffer has its NUL beyond the caller's view and so loses its trailing blanks too.
// Nothing when the text does not fit: the dialog then fails.
std::optional<std::string> ReadBack(const std::string& text) {
    const auto chars = CharCount(text);
    if (chars > kBufferChars) return std::nullopt;
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    auto last = chars == kBufferChars ? text.find_last_not_of(' ') : text.size() - 1;
    return text.substr(first, last - first + 1);
}

void ShowFileDialog(SharedObjects& so, bool save) {
    auto& options = so.CommonDialogOptions;

    forms::FileDialogRequest request;
    request.save = save;
    request.hWndOwner = options.hWndOwner;
    request.filter = options.Filter;
    std::replace(request.filter.begin(), request.filter.end(), '|', '\0');
    request.filterIndex = options.FilterIndex;
    // The name buffer starts as blanks, so no name is proposed; no default extension is set.
    request.initialDir = options.InitialDir;
    request.title = options.DialogTitle;
    request.flags = options.Flags;

    const auto answer = so.forms.responder().AnswerFileDialog(request);
    if (!answer) return;

    const auto fileName = ReadBack(answer->fileName);
    const auto fileTitle = ReadBack(std::filesystem::path(answer->fileName).filename().string());
    if (!fileName || !fileTitle) return;
    options.FileName = *fileName;
    options.FileTitle = *fileTitle;
    options.FilterIndex = answer->filterIndex;
}

}  // namespace

void ShowOpen(SharedObjects& so) { ShowFileDialog(so, false); }

void ShowSave(SharedObjects& so) { ShowFileDialog(so, true); }

std::string AskForFile(SharedObjects& so, std::string_view label, const std::string& filter,
                       void (*show)(SharedObjects&)) {
    return RunReported(so, label, {}, [&](Procedure& proc) {
        proc.at(10);
        auto& options = so.CommonDialogOptions;
        options.FileName.clear();
        options.Filter = filter;
        options.Flags = forms::OFN_READONLY | forms::OFN_HIDEREADONLY;
        proc.at(20);
        show(so);
        proc.at(30);
        return options.FileName;
    });
}

}  // namespace pw
