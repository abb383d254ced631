#include "platform/outlook/sim/Mime.h"

#include <gmime/gmime.h>

#include <mutex>

namespace pw::outlook::sim {

void EnsureMime() {
    // GMime keeps process-wide tables (charsets, types): started once and never shut down, since
    // objects of other users may still live when this layer lets go.
    static std::once_flag started;
    std::call_once(started, [] { g_mime_init(); });
}

}  // namespace pw::outlook::sim
