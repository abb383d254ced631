#include "bench/SampleItems.h"

#include <string>

#include "bench/TextFiles.h"

namespace pw::bench {

namespace fs = std::filesystem;

std::vector<fs::path> PlaceItems(const fs::path& folder, int count, const SampleMail& sample) {
    const fs::path samples = PW_SAMPLES;
    const std::string stem = sample.stem;
    const std::string page = ReadText(samples / (stem + ".htm"));
    const std::string from = stem + "_files/";
    fs::create_directories(folder);
    std::vector<fs::path> items;
    for (int i = 1; i <= count; ++i) {
        const std::string base = "item" + std::to_string(i);
        const std::string to = base + "_files/";
        std::string text = page;
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        fs::copy(samples / (stem + "_files"), folder / (base + "_files"), fs::copy_options::recursive);
        WriteText(folder / (base + ".htm"), text);
        items.push_back(folder / (base + ".htm"));
    }
    return items;
}

}  // namespace pw::bench
