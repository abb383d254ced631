#include "export/NotAvailable.h"

namespace pw {

void ShowNotAvailable(SharedObjects& so, const std::string& what) {
    so.forms.MsgBox(what + " is not available in this build.", forms::vbExclamation, so.identity.title);
}

}  // namespace pw
