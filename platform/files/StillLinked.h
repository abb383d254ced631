// Whether a file held open still has a name: a lock taken on a file another process removed meanwhile
// locks nothing anyone else can find.
#pragma once

#include <sys/stat.h>

namespace pw::files {

inline bool StillLinked(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

}  // namespace pw::files
