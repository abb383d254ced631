#include "tools/outlookhost/HostCommandBar.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/commandbars/SimCommandBars.h"

namespace pw::host {

namespace {

using namespace commandbars;

const char* PositionName(int position) {
    switch (position) {
        case msoBarLeft: return "docked left";
        case msoBarTop: return "docked top";
        case msoBarRight: return "docked right";
        case msoBarBottom: return "docked bottom";
        case msoBarFloating: return "floating";
        default: return "placed oddly";
    }
}

void PrintControls(CommandBarControls& controls, const std::string& indent, std::ostream& out) {
    for (int i = 1; i <= controls.Count(); ++i) {
        const auto control = controls.Item(i);
        out << indent << (control->BeginGroup() ? "| " : "  ") << control->Caption();
        if (control->Type() == msoControlPopup) out << " >";
        if (!control->Enabled()) out << "  (greyed)";
        if (!control->Visible()) out << "  (hidden)";
        out << "\n";
        if (const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(control))
            PrintControls(*popup->Controls(), indent + "    ", out);
    }
}

// Every prefix of the path names a shown control.
bool ShownAlongThePath(const std::shared_ptr<CommandBar>& bar, const std::string& captionPath) {
    for (auto slash = captionPath.find('/'); slash != std::string::npos; slash = captionPath.find('/', slash + 1)) {
        const auto popup = FindControl(bar, captionPath.substr(0, slash));
        if (!popup || !popup->Visible()) return false;
    }
    return true;
}

// The shown buttons below `controls`, one entry per popup that holds some: its caption path (empty for
// the bar itself) and its buttons' captions.
using Places = std::vector<std::pair<std::string, std::vector<std::string>>>;

void CollectButtons(CommandBarControls& controls, const std::string& path, Places& places) {
    std::vector<std::string> captions;
    Places popups;
    for (int i = 1; i <= controls.Count(); ++i) {
        const auto control = controls.Item(i);
        if (!control->Visible()) continue;
        if (const auto popup = std::dynamic_pointer_cast<CommandBarPopup>(control))
            CollectButtons(*popup->Controls(), path.empty() ? control->Caption() : path + "/" + control->Caption(), popups);
        else if (std::dynamic_pointer_cast<CommandBarButton>(control) && control->Enabled())
            captions.push_back(control->Caption());
    }
    if (!captions.empty()) places.emplace_back(path, std::move(captions));
    for (auto& popup : popups) places.push_back(std::move(popup));
}

}  // namespace

std::vector<std::string> ShownBarButtons(const std::shared_ptr<outlook::Explorer>& explorer) {
    std::vector<std::string> lines;
    const auto bars = explorer->CommandBars();
    for (int i = 1; i <= bars->Count(); ++i) {
        const auto bar = bars->Item(i);
        if (!bar->Visible()) continue;
        Places places;
        CollectButtons(*bar->Controls(), "", places);
        for (const auto& [path, captions] : places) {
            std::string line = (path.empty() ? "" : "menu " + path + " on the ") + "bar \"" + bar->Name() + "\":";
            for (std::size_t c = 0; c < captions.size(); ++c) line += (c == 0 ? " " : " | ") + captions[c];
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

void PrintCommandBars(const std::shared_ptr<outlook::Explorer>& explorer, std::ostream& out) {
    const auto bars = explorer->CommandBars();
    bool any = false;
    for (int i = 1; i <= bars->Count(); ++i) {
        const auto bar = bars->Item(i);
        const auto controls = bar->Controls();
        if (controls->Count() == 0) continue;
        any = true;
        out << "Command bar \"" << bar->Name() << "\" on \"" << explorer->Caption() << "\": "
            << (bar->Visible() ? "shown" : "hidden") << ", " << PositionName(bar->Position()) << ", row "
            << bar->RowIndex() << ", top " << bar->Top() << ", left " << bar->Left() << "\n";
        PrintControls(*controls, "  ", out);
    }
    if (!any) out << "No command bar of an add-in on \"" << explorer->Caption() << "\"\n";
    out.flush();
}

BarClick ClickBarControl(const std::shared_ptr<outlook::Explorer>& explorer, const std::string& captionPath,
                         std::ostream& out) {
    const auto bars = explorer->CommandBars();
    for (int i = 1; i <= bars->Count(); ++i) {
        const auto bar = bars->Item(i);
        const auto control = FindControl(bar, captionPath);
        if (!control) continue;
        if (control->Type() == msoControlPopup) {
            out << captionPath << " is a menu: name one of its rows as " << captionPath << "/<row>" << std::endl;
            return BarClick::IsMenu;
        }
        const auto button = std::dynamic_pointer_cast<CommandBarButton>(control);
        if (!button || !bar->Visible() || !ShownAlongThePath(bar, captionPath) || !button->Visible() ||
            !button->Enabled()) {
            out << captionPath << " on the bar \"" << bar->Name() << "\" is not shown now" << std::endl;
            return BarClick::NotShown;
        }
        out << "Click " << captionPath << " on the bar \"" << bar->Name() << "\"" << std::endl;
        ClickButton(button);
        return BarClick::Clicked;
    }
    return BarClick::NotFound;
}

}  // namespace pw::host
