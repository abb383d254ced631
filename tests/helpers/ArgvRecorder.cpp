// A stand-in program for launcher tests: writes the arguments it received into "argv.txt" beside
// itself, each followed by a NUL byte, renamed into place only once complete.
#include <unistd.h>

#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path partial = folder / ("argv.txt." + std::to_string(::getpid()));
    {
        std::ofstream out(partial, std::ios::binary);
        for (int i = 1; i < argc; ++i) out << argv[i] << '\0';
        if (!out) return 1;
    }
    fs::rename(partial, folder / "argv.txt");
    // Stay alive a moment, so that the test sees a running child before it is reaped.
    ::usleep(100 * 1000);
    return 0;
}
