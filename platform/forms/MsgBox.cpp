#include "platform/forms/MsgBox.h"

namespace pw::forms {

MsgBoxResult MessageBoxRequest::defaultAnswer() const {
    using R = MsgBoxResult;
    const int index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    static const R kButtons[6][3] = {
        {R::OK, R::OK, R::OK},
        {R::OK, R::Cancel, R::Cancel},
        {R::Abort, R::Retry, R::Ignore},
        {R::Yes, R::No, R::Cancel},
        {R::Yes, R::No, R::No},
        {R::Retry, R::Cancel, R::Cancel},
    };
    const int set = buttons() < 6 ? buttons() : 0;
    return kButtons[set][index];
}

}  // namespace pw::forms
