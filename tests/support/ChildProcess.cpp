#include "tests/support/ChildProcess.h"

#include <chrono>

#include "tests/support/ScopedTempDir.h"

namespace pw::test {

int ChildProcess::Wait() {
    while (!WaitFor(std::chrono::hours(1))) {
    }
    return ExitCode().value_or(-1);
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
    const ScopedTempDir folder;
    const std::filesystem::path output = folder.path() / "output";
    const int exitCode = ChildProcess(program, arguments, environment, output).Wait();
    return {exitCode, ReadAll(output)};
}

}  // namespace pw::test
