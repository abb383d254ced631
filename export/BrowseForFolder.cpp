#include "export/BrowseForFolder.h"

#include <optional>

namespace pw {

std::string BrowseForFolder(forms::FormsRuntime& forms, std::int32_t hWndOwner, const std::string& title) noexcept {
    try {
        forms::FolderDialogRequest request;
        request.hWndOwner = hWndOwner;
        request.title = title;
        request.flags = forms::BIF_RETURNONLYFSDIRS;
        // No root folder: the whole tree is offered.
        const auto chosen = forms.responder().BrowseForFolder(request);
        if (!chosen) return {};
        return chosen->substr(0, chosen->find('\0'));
    } catch (...) {
        // Any failure of the browser means no folder was chosen.
        return {};
    }
}

}  // namespace pw
