// An explorer window: the folder it shows, the items selected in it, and whether it is shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;
class SimFolder;

class SimExplorer final : public outlook::Explorer, public std::enable_shared_from_this<SimExplorer> {
public:
    SimExplorer(std::weak_ptr<Session> session, std::shared_ptr<SimFolder> folder);

    std::shared_ptr<outlook::Folder> CurrentFolder() const override;
    void SetCurrentFolder(const std::shared_ptr<outlook::Folder>& folder) override;
    std::shared_ptr<outlook::Selection> Selection() const override;
    std::string Caption() const override;
    // Brings the window to the front: it is shown and becomes the active explorer.
    void Activate() override;
    // Shows a window that was added without being shown; it becomes the active explorer.
    void Display() override;
    // Closes the window: Outlook lets go of it first, then tells those listening.
    void Close() override;
    ExplorerEvents& Events() override { return events_; }
    std::shared_ptr<commandbars::CommandBars> CommandBars() override { return bars_; }

    bool Shown() const { return shown_; }
    // A window open from the start is shown without being brought to the front.
    void Show() { shown_ = true; }
    // The user selects these items: SelectionChange is raised.
    void Select(std::vector<std::shared_ptr<outlook::Item>> items);

private:
    std::weak_ptr<Session> session_;
    std::shared_ptr<SimFolder> folder_;
    bool shown_ = false;
    std::vector<std::shared_ptr<outlook::Item>> selection_;
    ExplorerEvents events_;
    std::shared_ptr<commandbars::CommandBars> bars_;
};

}  // namespace pw::outlook::sim
