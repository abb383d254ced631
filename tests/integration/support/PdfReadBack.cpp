#include "tests/integration/support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/ChildProcess.h"

namespace pw::test {

namespace fs = std::filesystem;

namespace {

std::string PdfInfo(const std::vector<std::string>& arguments) {
    const ToolResult info = RunTool("pdfinfo", arguments);
    if (info.exitCode != 0) throw std::runtime_error("pdfinfo failed: " + info.output);
    return info.output;
}

// "612 x 792 pts (letter)"
PdfPage PageIn(const std::string& text) {
    std::istringstream line(text);
    PdfPage page{};
    std::string times;
    line >> page.width >> times >> page.height;
    return page;
}

}  // namespace

PdfPage PdfPageSize(const fs::path& pdf) {
    const std::string info = PdfInfo({pdf.string()});
    const auto at = info.find("Page size:");
    if (at == std::string::npos) throw std::runtime_error("no page size: " + info);
    return PageIn(info.substr(at + 10));
}

std::vector<PdfPage> PdfPageSizes(const fs::path& pdf) {
    std::vector<PdfPage> pages;
    std::istringstream lines(PdfInfo({"-f", "1", "-l", "100000", pdf.string()}));
    for (std::string line; std::getline(lines, line);) {
        // "Page    3 size: 612 x 792 pts (letter)"
        const auto at = line.find(" size:");
        if (line.rfind("Page ", 0) != 0 || at == std::string::npos) continue;
        pages.push_back(PageIn(line.substr(at + 6)));
    }
    return pages;
}

int PdfPageCount(const fs::path& pdf) {
    const std::string info = PdfInfo({pdf.string()});
    const auto at = info.find("Pages:");
    if (at == std::string::npos) throw std::runtime_error("no page count: " + info);
    return std::stoi(info.substr(at + 6));
}

// At its default 72 dpi pdftotext drops lines of text set as small as a sheet fitted to its page.
std::string PdfText(const fs::path& pdf) { return RunTool("pdftotext", {"-r", "300", pdf.string(), "-"}).output; }

std::string PdfImageListing(const fs::path& pdf) { return RunTool("pdfimages", {"-list", pdf.string()}).output; }

int PdfImageCount(const fs::path& pdf) {
    const std::string listing = PdfImageListing(pdf);
    return static_cast<int>(std::count(listing.begin(), listing.end(), '\n')) - 2;
}

std::vector<PdfWord> PdfWords(const fs::path& pdf) {
    const ToolResult boxes = RunTool("pdftotext", {"-bbox", pdf.string(), "-"});
    if (boxes.exitCode != 0) throw std::runtime_error("pdftotext failed: " + boxes.output);
    // <word xMin="56.8" yMin="33.1" xMax="92.4" yMax="45.0">Dear</word>
    std::vector<PdfWord> words;
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator it(boxes.output.begin(), boxes.output.end(), word), end; it != end; ++it)
        words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return words;
}

std::string PdfFontListing(const fs::path& pdf) { return RunTool("pdffonts", {pdf.string()}).output; }

int PdfInkIn(const fs::path& pdf, double xMin, double yMin, double xMax, double yMax, int page) {
    const fs::path image = fs::path(pdf).replace_extension(".ink");
    const std::string number = std::to_string(page);
    const ToolResult drawn =
        RunTool("pdftoppm", {"-gray", "-r", "72", "-f", number, "-l", number, "-singlefile", pdf.string(), image.string()});
    if (drawn.exitCode != 0) throw std::runtime_error("pdftoppm failed: " + drawn.output);
    // A binary grey map: "P5", width, height, the largest value, one blank, then a byte per point.
    std::ifstream in(image.string() + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, largest = 0;
    in >> magic >> width >> height >> largest;
    in.get();
    std::vector<unsigned char> points(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char*>(points.data()), static_cast<std::streamsize>(points.size()));
    fs::remove(image.string() + ".pgm");
    if (magic != "P5" || !in) throw std::runtime_error("pdftoppm drew no grey map of " + pdf.string());
    int ink = 0;
    for (int y = std::max(0, static_cast<int>(yMin)); y < std::min(height, static_cast<int>(yMax + 1)); ++y)
        for (int x = std::max(0, static_cast<int>(xMin)); x < std::min(width, static_cast<int>(xMax + 1)); ++x)
            ink += points[static_cast<std::size_t>(y) * width + x] < 200 ? 1 : 0;
    return ink;
}

void ExpectEveryPage(const std::vector<PdfPage>& pages, double width, double height) {
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.width, width, 1);
        EXPECT_NEAR(page.height, height, 1);
    }
}

}  // namespace pw::test
