#include "bench/SampleItems.h"

#include <string>

#include "bench/TextFiles.h"

namespace pw::bench {

namespace fs = std::filesystem;

std::vector<fs::path> PlaceItems(const fs::path& folder, int count) {
    const fs::path samples = PW_SAMPLES;
    const std::string page = ReadText(samples / "mail.htm");
    std::vector<fs::path> items;
    for (int i = 1; i <= count; ++i) {
        const std::string base = "item" + std::to_string(i);
        std::string text = page;
        for (auto at = text.find("mail_files/"); at != std::string::npos; at = text.find("mail_files/", at + 1))
            text.replace(at, 10, base + "_files");
        fs::create_directories(folder / (base + "_files"));
        fs::copy_file(samples / "mail_files" / "image001.png", folder / (base + "_files") / "image001.png");
        WriteText(folder / (base + ".htm"), text);
        items.push_back(folder / (base + ".htm"));
    }
    return items;
}

}  // namespace pw::bench
