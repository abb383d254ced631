// PDFs read back as a user would see them, through poppler's tools: pages, their sizes, text, pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::test {

struct PdfPage {
    double width;  // points
    double height;
};

// The first page's size.
PdfPage PdfPageSize(const std::filesystem::path& pdf);
// Every page's size, in order.
std::vector<PdfPage> PdfPageSizes(const std::filesystem::path& pdf);
// Raises std::runtime_error when the file is no PDF (yet).
int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfText(const std::filesystem::path& pdf);
// What pdfimages lists: two heading lines, then one line per picture.
std::string PdfImageListing(const std::filesystem::path& pdf);
int PdfImageCount(const std::filesystem::path& pdf);

// Checks the size of every page, in points.
void ExpectEveryPage(const std::vector<PdfPage>& pages, double width, double height);

}  // namespace pw::test
