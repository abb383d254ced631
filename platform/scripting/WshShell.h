// Stands in for the Windows Script Host's shell object: Run, the one member the system calls.
#pragma once

#include <string>

#include "platform/com/Object.h"

namespace pw::scripting {

enum WshWindowStyle : int { vbHide = 0, vbNormalFocus = 1, vbMinimizedFocus = 2 };

class WshShell : public com::Object {
public:
    // Starts the command without waiting for it and gives 0. A command that begins with a double
    // quote starts the quoted program, its parameter text (after one space) split into arguments at
    // single spaces; any other command is a document or address, opened with the shell's default
    // action. The window style is accepted and has no meaning here. Raises pw::Err when nothing starts.
    virtual int Run(const std::string& Command, int WindowStyle = vbNormalFocus) = 0;
};

}  // namespace pw::scripting
