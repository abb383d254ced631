// A failed system call as the project's error, numbered the way the platform numbers file errors.
#pragma once

#include <string>

#include "platform/core/Err.h"

namespace pw::sheafbinder {

// "<what>: <strerror>", numbered by errno: path not found, permission denied, or unknown.
Err SystemErr(const std::string& what, int error);

}  // namespace pw::sheafbinder
