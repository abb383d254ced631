#include "addin/ExportCommands.h"

namespace pw {

const ExportCommands& Commands(const SharedObjects& so) {
    static const ExportCommands engine;
    return so.exportCommands ? *so.exportCommands : engine;
}

}  // namespace pw
