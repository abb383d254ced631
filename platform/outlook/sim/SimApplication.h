// Outlook's Application object: its version, its namespace, its windows, new items, and CreateObject.
#pragma once

#include <memory>

#include "platform/outlook/Outlook.h"

namespace pw::outlook::sim {

class Session;
class SimNameSpace;

class SimApplication final : public outlook::Application {
public:
    explicit SimApplication(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    ApplicationEvents& Events() override;
    std::string Version() const override;
    // Only "MAPI" names a namespace; it is the same object every time.
    std::shared_ptr<outlook::NameSpace> GetNamespace(const std::string& type) override;
    std::shared_ptr<outlook::Explorers> Explorers() override;
    std::shared_ptr<outlook::Inspectors> Inspectors() override;
    std::shared_ptr<outlook::Explorer> ActiveExplorer() override;
    std::shared_ptr<outlook::Inspector> ActiveInspector() override;
    com::ObjectPtr ActiveWindow() override;
    // olMailItem gives a new, unsaved mail; other kinds cannot be created yet.
    std::shared_ptr<outlook::Item> CreateItem(int itemType) override;
    com::ObjectPtr CreateObject(const std::string& progId) override;

private:
    std::shared_ptr<Session> session_;
    std::shared_ptr<SimNameSpace> nameSpace_;
};

}  // namespace pw::outlook::sim
