#include "tests/integration/support/PdfReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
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

void ExpectEveryPage(const std::vector<PdfPage>& pages, double width, double height) {
    for (const PdfPage& page : pages) {
        EXPECT_NEAR(page.width, width, 1);
        EXPECT_NEAR(page.height, height, 1);
    }
}

}  // namespace pw::test
