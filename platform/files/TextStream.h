// Stands in for the scripting runtime's TextStream: a text file opened for reading or for writing.
#pragma once

#include <string>

#include "platform/com/Object.h"

namespace pw::files {

// Texts pass through as bytes: the system's texts are UTF-8 throughout.
class TextStream : public com::Object {
public:
    virtual bool AtEndOfStream() = 0;
    // The rest of the file; raises error 62 "Input past end of file" at its end.
    virtual std::string ReadAll() = 0;
    virtual void Write(const std::string& Text) = 0;
    // Flushes a written file to the disk; raises when the data could not be written.
    virtual void Close() = 0;
};

}  // namespace pw::files
