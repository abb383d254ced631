// A shared library holding AppPath, loaded by the AppPath test to see the library's own folder.
#include <string>

#include "platform/launcher/AppPath.h"

extern "C" const char* ProbeAppPath() {
    static const std::string path = pw::launcher::AppPath();
    return path.c_str();
}
