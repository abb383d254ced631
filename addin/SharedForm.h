// A form shown through its one shared instance, made on first use and kept while the add-in is loaded.
#pragma once

#include <memory>
#include <string>

#include "addin/AddInState.h"
#include "platform/forms/Form.h"

namespace pw {

// Shows the shared instance of `FormClass` modally; returns when the user has closed it. Raises what
// showing it raises.
template <class FormClass>
void ShowSharedForm(AddInState& addin, const std::string& name) {
    auto& instance = addin.sharedForms[name];
    if (!instance) instance = std::make_shared<FormClass>(addin.so);
    // Held for the show: a shutdown from inside the form may clear the shared instances.
    const auto form = instance;
    form->Show(forms::ShowMode::Modal);
}

}  // namespace pw
