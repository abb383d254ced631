#include "tests/integration/support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The number in the attribute `name` of the element that starts at `at`.
double AttributeAt(const std::string& text, std::size_t at, const std::string& name) {
    const std::size_t value = text.find(" " + name + "=\"", at);
    if (value == std::string::npos || value > text.find('>', at))
        throw std::runtime_error("no " + name + " in " + text.substr(at, 100));
    return std::strtod(text.c_str() + value + name.size() + 3, nullptr);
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

std::string PdfReadingText(const fs::path& pdf) {
    const ToolResult text = RunTool("pdftotext", {"-r", "300", "-layout", pdf.string(), "-"});
    if (text.exitCode != 0) throw std::runtime_error("pdftotext failed: " + text.output);
    std::string reading;
    for (std::size_t i = 0; i < text.output.size(); ++i) {
        const bool noBreak = text.output.compare(i, 2, "\xC2\xA0") == 0;
        const char c = text.output[i];
        if (noBreak || c == ' ' || c == '\n' || c == '\f' || c == '\r' || c == '\t') {
            if (!reading.empty() && reading.back() != ' ') reading += ' ';
            i += noBreak ? 1 : 0;
        } else {
            reading += c;
        }
    }
    return reading;
}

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

std::vector<PdfPicture> PdfPictures(const fs::path& pdf) {
    // Data addresses keep the pictures inside the listing instead of in files beside the PDF.
    const ToolResult listing = RunTool("pdftohtml", {"-xml", "-stdout", "-dataurls", "-q", "-zoom", "1", pdf.string()});
    if (listing.exitCode != 0) throw std::runtime_error("pdftohtml failed: " + listing.output.substr(0, 500));
    // <page number="2" ...> ... <image top="28" left="106" width="428" height="735" src="data:...
    const std::string& xml = listing.output;
    std::vector<PdfPicture> pictures;
    int page = 0;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
        if (xml.compare(at, 6, "<page ") == 0) {
            page = static_cast<int>(AttributeAt(xml, at, "number"));
        } else if (xml.compare(at, 7, "<image ") == 0) {
            pictures.push_back({page, AttributeAt(xml, at, "left"), AttributeAt(xml, at, "top"),
                                AttributeAt(xml, at, "width"), AttributeAt(xml, at, "height")});
        }
    }
    return pictures;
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
