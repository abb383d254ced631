#include "tools/outlookhost/HostRibbon.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/ribbon/Ribbon.h"

namespace pw::host {

struct HostRibbon::Document {
    std::string progId;
    com::ObjectPtr addIn;
    std::string xml;
    pugi::xml_document tree;
};

// A button found for a click, with the document whose callbacks it names.
struct HostRibbon::Found {
    Document* document = nullptr;
    std::string menu;  // the menu it was found in, if any
    std::string onAction, visible, getVisible;
    bool isMenu = false;
};

namespace {

pugi::xml_node FindId(const pugi::xml_node& root, const std::string& id) {
    for (const auto& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        if (id == node.attribute("id").value()) return node;
        if (auto found = FindId(node, id)) return found;
    }
    return {};
}

void CollectDynamicMenus(const pugi::xml_node& root, std::vector<std::string>& ids) {
    for (const auto& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        if (std::string(node.name()) == "dynamicMenu") ids.emplace_back(node.attribute("id").value());
        CollectDynamicMenus(node, ids);
    }
}

std::string Describe(const com::ExcepInfo& error) {
    return error.description.empty() ? std::string("error ") + std::to_string(error.number) : error.description;
}

}  // namespace

HostRibbon::HostRibbon(std::ostream& out) : out_(out) {}

HostRibbon::~HostRibbon() { Clear(); }

void HostRibbon::Show(const std::string& ribbonId, const std::vector<LoadedAddIn>& addIns) {
    if (documents_.count(ribbonId)) return;
    auto& documents = documents_[ribbonId];
    for (const LoadedAddIn& addIn : addIns) {
        auto extensibility = std::dynamic_pointer_cast<ribbon::IRibbonExtensibility>(addIn.object);
        if (!extensibility) continue;
        std::string xml;
        if (extensibility->GetCustomUI(ribbonId, &xml) != com::S_OK || xml.empty()) continue;
        auto document = std::make_unique<Document>();
        document->progId = addIn.progId;
        document->addIn = addIn.object;
        document->xml = xml;
        if (!document->tree.load_string(xml.c_str())) {
            out_ << "The customUI of " << addIn.progId << " for " << ribbonId << " is no XML: left out" << std::endl;
            continue;
        }
        auto& ribbonUI = ribbons_[addIn.progId];
        if (!ribbonUI) ribbonUI = std::make_shared<ribbon::SimRibbonUI>();
        const std::string onLoad = document->tree.document_element().attribute("onLoad").value();
        Document& loaded = *documents.emplace_back(std::move(document));
        if (!onLoad.empty()) Call(loaded, onLoad, {com::ObjectPtr(ribbonUI)}, nullptr);
    }
}

std::string HostRibbon::CustomUI(const std::string& ribbonId) const {
    const auto it = documents_.find(ribbonId);
    if (it == documents_.end()) return {};
    std::string xml;
    for (const auto& document : it->second) xml += document->xml;
    return xml;
}

std::optional<std::string> HostRibbon::MenuContent(const std::string& ribbonId, const std::string& menuId) {
    const auto it = documents_.find(ribbonId);
    if (it == documents_.end()) return std::nullopt;
    for (auto& document : it->second) {
        const auto menu = FindId(document->tree.document_element(), menuId);
        if (menu && std::string(menu.name()) == "dynamicMenu") return Content(*document, menuId);
    }
    return std::nullopt;
}

std::optional<std::string> HostRibbon::Content(Document& document, const std::string& menuId) {
    const auto menu = FindId(document.tree.document_element(), menuId);
    const std::string getContent = menu.attribute("getContent").value();
    com::DispValue result;
    if (Call(document, getContent, {com::ObjectPtr(std::make_shared<ribbon::SimRibbonControl>(menuId))}, &result) !=
        com::S_OK)
        return std::string();
    if (const auto* xml = std::get_if<std::string>(&result)) return *xml;
    return std::string();
}

com::HRESULT HostRibbon::Call(Document& document, const std::string& callback, const std::vector<com::DispValue>& args,
                              com::DispValue* result) {
    auto dispatch = std::dynamic_pointer_cast<com::Dispatch>(document.addIn);
    if (!dispatch) return com::E_NOINTERFACE;
    com::ExcepInfo error;
    const com::HRESULT hr = dispatch->Invoke(callback, args, result, &error);
    if (hr == com::DISP_E_EXCEPTION)
        out_ << "The callback " << callback << " of " << document.progId << " failed: " << Describe(error) << std::endl;
    else if (hr != com::S_OK)
        out_ << "The callback " << callback << " of " << document.progId << " cannot be called" << std::endl;
    return hr;
}

bool HostRibbon::Shown(Document& document, const std::string& id, const std::string& visible,
                       const std::string& getVisible) {
    if (visible == "false" || visible == "0") return false;
    if (getVisible.empty()) return true;
    com::DispValue result;
    if (Call(document, getVisible, {com::ObjectPtr(std::make_shared<ribbon::SimRibbonControl>(id))}, &result) !=
        com::S_OK)
        return true;
    const auto* shown = std::get_if<bool>(&result);
    return !shown || *shown;
}

HostRibbon::Found HostRibbon::FindButton(const std::string& ribbonId, const std::string& menuId, const std::string& id) {
    Found found;
    const auto it = documents_.find(ribbonId);
    if (it == documents_.end()) return found;
    auto take = [&](Document& document, const pugi::xml_node& node, const std::string& menu) {
        found.document = &document;
        found.menu = menu;
        found.isMenu = std::string(node.name()) == "menu" || std::string(node.name()) == "dynamicMenu";
        found.onAction = node.attribute("onAction").value();
        found.visible = node.attribute("visible").value();
        found.getVisible = node.attribute("getVisible").value();
    };
    for (auto& document : it->second) {
        const auto root = document->tree.document_element();
        if (menuId.empty()) {
            if (const auto node = FindId(root, id)) {
                take(*document, node, "");
                return found;
            }
            continue;
        }
        const auto menu = FindId(root, menuId);
        if (!menu) continue;
        if (std::string(menu.name()) == "menu") {
            if (const auto node = FindId(menu, id)) take(*document, node, menuId);
            return found;
        }
        if (std::string(menu.name()) != "dynamicMenu") return found;
        pugi::xml_document content;
        if (!content.load_string(Content(*document, menuId).value_or("").c_str())) return found;
        if (const auto node = FindId(content.document_element(), id)) take(*document, node, menuId);
        return found;
    }
    if (!menuId.empty()) return found;
    // Not on the ribbon itself: the rows of its dynamic menus, opened in document order.
    for (auto& document : it->second) {
        std::vector<std::string> menus;
        CollectDynamicMenus(document->tree.document_element(), menus);
        for (const auto& menu : menus) {
            Found inMenu = FindButton(ribbonId, menu, id);
            if (inMenu.document) return inMenu;
        }
    }
    return found;
}

bool HostRibbon::Click(const std::string& ribbonId, const std::string& controlPath) {
    const auto slash = controlPath.find('/');
    const std::string menuId = slash == std::string::npos ? std::string() : controlPath.substr(0, slash);
    const std::string id = slash == std::string::npos ? controlPath : controlPath.substr(slash + 1);
    Found found = FindButton(ribbonId, menuId, id);
    if (!found.document) return false;
    if (found.isMenu) {
        out_ << id << " is a menu: name one of its rows as " << id << "/<row>" << std::endl;
        return false;
    }
    if (!Shown(*found.document, id, found.visible, found.getVisible)) {
        out_ << id << (found.menu.empty() ? "" : " in " + found.menu) << " is not shown now" << std::endl;
        return false;
    }
    out_ << "Click " << id << (found.menu.empty() ? "" : " in " + found.menu) << std::endl;
    if (!found.onAction.empty())
        Call(*found.document, found.onAction, {com::ObjectPtr(std::make_shared<ribbon::SimRibbonControl>(id))}, nullptr);
    return true;
}

void HostRibbon::CollectShown(Document& document, const pugi::xml_node& parent, const std::string& place,
                              Places& places) {
    for (const auto& node : parent.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string kind = node.name(), id = node.attribute("id").value();
        if (!id.empty() && !Shown(document, id, node.attribute("visible").value(), node.attribute("getVisible").value()))
            continue;
        if (kind == "button" || kind == "toggleButton" || kind == "checkBox") {
            if (id.empty()) continue;
            auto at = std::find_if(places.begin(), places.end(), [&](const auto& entry) { return entry.first == place; });
            if (at == places.end()) at = places.insert(places.end(), {place, {}});
            at->second.push_back(id);
        } else if (kind == "group" || kind == "contextMenu") {
            const std::string name = id.empty() ? node.attribute("idMso").value() : id;
            CollectShown(document, node, (kind == "group" ? "group " : "context menu ") + name, places);
        } else if (kind == "menu") {
            CollectShown(document, node, "menu " + id, places);
        } else if (kind == "dynamicMenu") {
            pugi::xml_document content;
            if (content.load_string(Content(document, id).value_or("").c_str()))
                CollectShown(document, content.document_element(), "menu " + id, places);
        } else {
            CollectShown(document, node, place, places);
        }
    }
}

std::vector<std::string> HostRibbon::ShownButtons(const std::string& ribbonId) {
    Places places;
    const auto it = documents_.find(ribbonId);
    if (it != documents_.end()) {
        for (auto& document : it->second) CollectShown(*document, document->tree.document_element(), "ribbon", places);
    }
    std::vector<std::string> lines;
    for (const auto& [place, ids] : places) {
        std::string line = place + ":";
        for (std::size_t i = 0; i < ids.size(); ++i) line += (i == 0 ? " " : ", ") + ids[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

int HostRibbon::Invalidations() const {
    int count = 0;
    for (const auto& [progId, ribbon] : ribbons_) count += ribbon->Invalidations();
    return count;
}

void HostRibbon::Clear() {
    documents_.clear();
    ribbons_.clear();
}

std::string InspectorRibbonId(const std::string& messageClass) {
    struct Kind {
        const char* prefix;
        const char* ribbonId;
    };
    // A class names its kind, then variants after points; responses before the other meeting items.
    static constexpr Kind kKinds[] = {
        {"IPM.Schedule.Meeting.Resp", "Microsoft.Outlook.Response.Read"},
        {"IPM.Schedule.Meeting", "Microsoft.Outlook.MeetingRequest.Read"},
        {"IPM.Note", "Microsoft.Outlook.Mail.Read"},
        {"IPM.Post", "Microsoft.Outlook.Post.Read"},
        {"IPM.Appointment", "Microsoft.Outlook.Appointment"},
        {"IPM.TaskRequest", "Microsoft.Outlook.Task"},
        {"IPM.Task", "Microsoft.Outlook.Task"},
        {"IPM.Contact", "Microsoft.Outlook.Contact"},
        {"IPM.DistList", "Microsoft.Outlook.DistributionList"},
        {"IPM.Activity", "Microsoft.Outlook.Journal"},
    };
    for (const Kind& kind : kKinds) {
        const std::string prefix = kind.prefix;
        if (messageClass.compare(0, prefix.size(), prefix) == 0 &&
            (messageClass.size() == prefix.size() || messageClass[prefix.size()] == '.'))
            return kind.ribbonId;
    }
    return {};
}

}  // namespace pw::host
