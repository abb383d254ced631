/*
 * Gives the state's command set when one is set, else one static set of engine defaults.
 */
#include "addin/ExportCommands.h"

namespace pw {

const ExportCommands& Commands(const AddInState& addin) {
    static const ExportCommands engine;
    return addin.exportCommands ? *addin.exportCommands : engine;
}

}  // namespace pw
