/*
 * Counts each invalidation, then calls the host's callback when one was given.
 */
#include "platform/ribbon/SimRibbon.h"

namespace pw::ribbon {

void SimRibbonUI::Invalidate() {
    ++invalidations_;
    if (onInvalidate_) onInvalidate_();
}

}  // namespace pw::ribbon
