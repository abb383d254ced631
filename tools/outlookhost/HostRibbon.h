// The ribbons of the simulated Outlook: the customUI each add-in gives by ribbon id, its load callback,
// the dynamic menus' content, and a click on a control found by its id.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/ribbon/SimRibbon.h"
#include "tools/outlookhost/AddInManager.h"

namespace pugi {
class xml_node;
}

namespace pw::host {

class HostRibbon {
public:
    explicit HostRibbon(std::ostream& out);
    HostRibbon(const HostRibbon&) = delete;
    HostRibbon& operator=(const HostRibbon&) = delete;
    ~HostRibbon();

    // Asks each add-in, once per ribbon id, for its document and loads it: its load callback gets the
    // add-in's ribbon object. A document that is no XML is reported and left out, as Office does.
    void Show(const std::string& ribbonId, const std::vector<LoadedAddIn>& addIns);
    // What the add-ins gave for the ribbon id, one document after the other; empty before Show.
    std::string CustomUI(const std::string& ribbonId) const;
    // The content of a dynamic menu of the ribbon id's documents as its add-in gives it now; nothing
    // when no document has that menu. A callback that fails gives an empty menu, as Office shows.
    std::optional<std::string> MenuContent(const std::string& ribbonId, const std::string& menuId);
    // Clicks a button of the ribbon id's documents: "id", or "menu/id" for a row of that menu. A row of a
    // dynamic menu is found by opening the menus in document order. False when no shown button has the id.
    bool Click(const std::string& ribbonId, const std::string& controlPath);
    // The buttons of the ribbon id's documents a click reaches now, one line per place that holds
    // some: "group G: id, id", "context menu C: id", "menu M: id" (a menu's row is clicked as "M/id").
    std::vector<std::string> ShownButtons(const std::string& ribbonId);
    // How often the add-ins invalidated their ribbons.
    int Invalidations() const;
    // Lets go of the documents and the add-ins' objects (at shutdown).
    void Clear();

private:
    struct Document;
    struct Found;

    Found FindButton(const std::string& ribbonId, const std::string& menuId, const std::string& id);
    std::optional<std::string> Content(Document& document, const std::string& menuId);
    using Places = std::vector<std::pair<std::string, std::vector<std::string>>>;
    void CollectShown(Document& document, const pugi::xml_node& parent, const std::string& place, Places& places);
    bool Shown(Document& document, const std::string& id, const std::string& visible, const std::string& getVisible);
    com::HRESULT Call(Document& document, const std::string& callback, const std::vector<com::DispValue>& args,
                      com::DispValue* result);

    std::ostream& out_;
    std::map<std::string, std::vector<std::unique_ptr<Document>>> documents_;  // by ribbon id
    std::map<std::string, std::shared_ptr<ribbon::SimRibbonUI>> ribbons_;    // one per add-in
};

// The ribbon id of an inspector window showing an item of this message class; empty for kinds that have none.
std::string InspectorRibbonId(const std::string& messageClass);

}  // namespace pw::host
