#include "platform/outlook/sim/SimApplication.h"

#include "platform/outlook/sim/Session.h"
#include "platform/outlook/sim/SimErrors.h"
#include "platform/outlook/sim/SimExplorer.h"
#include "platform/outlook/sim/SimExplorers.h"
#include "platform/outlook/sim/SimInspector.h"
#include "platform/outlook/sim/SimInspectors.h"
#include "platform/outlook/sim/SimMailItem.h"
#include "platform/outlook/sim/SimNameSpace.h"
#include "platform/outlook/sim/Text.h"

namespace pw::outlook::sim {

ApplicationEvents& SimApplication::Events() { return session_->AppEvents(); }

std::string SimApplication::Version() const {
    session_->Seams().Check("Application.Version");
    return session_->Version();
}

std::shared_ptr<outlook::NameSpace> SimApplication::GetNamespace(const std::string& type) {
    session_->Seams().Check("Application.GetNamespace");
    if (!SameName(type, "MAPI")) throw InvalidArgument("Unknown namespace type " + type + ".");
    if (!nameSpace_) nameSpace_ = std::make_shared<SimNameSpace>(session_);
    return nameSpace_;
}

std::shared_ptr<outlook::Explorers> SimApplication::Explorers() { return std::make_shared<SimExplorers>(session_); }

std::shared_ptr<outlook::Inspectors> SimApplication::Inspectors() { return std::make_shared<SimInspectors>(session_); }

std::shared_ptr<outlook::Explorer> SimApplication::ActiveExplorer() { return session_->ActiveExplorer(); }

std::shared_ptr<outlook::Inspector> SimApplication::ActiveInspector() { return session_->ActiveInspector(); }

com::ObjectPtr SimApplication::ActiveWindow() { return session_->ActiveWindow(); }

std::shared_ptr<outlook::Item> SimApplication::CreateItem(int itemType) {
    session_->Seams().Check("Application.CreateItem");
    if (itemType != olMailItem)
        throw InvalidArgument("Items of type " + std::to_string(itemType) + " cannot be created yet.");
    return std::make_shared<SimMailItem>(session_, MessageContent{});
}

com::ObjectPtr SimApplication::CreateObject(const std::string& progId) {
    return session_->Activation().CreateObject(progId);
}

}  // namespace pw::outlook::sim
