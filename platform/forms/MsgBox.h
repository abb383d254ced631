// Message-box styles and answers, with the platform's own numbers so that style arithmetic reads the same.
#pragma once

#include <string>

namespace pw::forms {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum class MsgBoxResult : int { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string prompt;
    int style = vbOKOnly;
    std::string title;

    int buttons() const { return style & 0x7; }
    int icon() const { return style & 0x70; }
    // The answer of the default button (the first button unless the style names another).
    MsgBoxResult defaultAnswer() const;
};

}  // namespace pw::forms
