#include "processing/QuitWord.h"

#include "platform/core/IgnoreErr.h"

namespace pw {

void QuitWord(std::shared_ptr<word::Application>& objWordApp) noexcept {
    if (objWordApp) IgnoreErr("quit Word", [&] { objWordApp->Quit(word::wdDoNotSaveChanges); });
    objWordApp.reset();
}

}  // namespace pw
