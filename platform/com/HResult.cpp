#include "platform/com/HResult.h"

#include <cstdio>

namespace pw::com {

std::string HResultText(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

}  // namespace pw::com
