// Runs a program to its end with a limit on the size of the files it writes, as a full disk would stop it.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pw::test {

struct LimitedRunResult {
    int exitCode = -1;  // when it exited
    int signal = 0;     // the signal that ended it, 0 when it exited
    std::string output; // stdout and stderr together
};

// Starts `program` with `arguments` and this process's environment with `environment` ("NAME=value")
// put in place, every file it writes limited to `fileSizeLimit` bytes (RLIMIT_FSIZE). A write past the
// limit kills it (SIGXFSZ), as it would a program on a full disk that dies there, or, with
// `survivesLimit`, fails with EFBIG as a write to a full disk fails with ENOSPC.
LimitedRunResult RunWithFileSizeLimit(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& environment, rlim_t fileSizeLimit,
                                      bool survivesLimit);

}  // namespace pw::test
