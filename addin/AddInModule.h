// The add-in deliverable's composition: its forms runtime, its class table, its shared objects and its
// own state, made on the services the host process hands over.
#pragma once

#include <string>

#include "platform/com/Activation.h"
#include "platform/com/InProcServer.h"
#include "addin/AddInState.h"
#include "platform/forms/FormsRuntime.h"
#include "shared/SharedObjects.h"

namespace pw {

class AddInModule {
public:
    // `ownFolder` is the folder of the add-in library, where the processing executable lies.
    AddInModule(const com::ProcessServices& services, std::string ownFolder);
    AddInModule(const AddInModule&) = delete;
    AddInModule& operator=(const AddInModule&) = delete;

    SharedObjects& so() { return so_; }
    AddInState& addin() { return addin_; }

private:
    forms::FormsRuntime forms_;
    com::Activation activation_;
    SharedObjects so_;
    // Goes before the shared objects, which its hooks use as they go.
    AddInState addin_{so_};
};

}  // namespace pw
