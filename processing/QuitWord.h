// Quits a deliverable's Word instance, if it holds one.
#pragma once

#include <memory>

#include "platform/office/Word.h"

namespace pw {

// Word is quit without saving and the reference released; errors are ignored.
void QuitWord(std::shared_ptr<word::Application>& objWordApp) noexcept;

}  // namespace pw
