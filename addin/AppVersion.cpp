/*
 * Returns the identity's build number as the add-in's user-visible version.
 */
#include "addin/AppVersion.h"

namespace pw {

std::string GetAppVersion(const SharedObjects& so) { return so.identity.buildNumber(); }

}  // namespace pw
