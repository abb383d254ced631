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
// The text as a reader reads it on the pages, words in the order they stand on each line and every
// run of blanks, line ends and page ends as one space: a sentence reads whole wherever the office
// broke its lines or pages.
std::string PdfReadingText(const std::filesystem::path& pdf);
// What pdfimages lists: two heading lines, then one line per picture.
std::string PdfImageListing(const std::filesystem::path& pdf);
int PdfImageCount(const std::filesystem::path& pdf);

// A picture as it is drawn on its page, cut or not: its box in points from the page's top left corner.
struct PdfPicture {
    int page;  // from 1
    double left, top, width, height;
};

// Every picture drawn, page by page, as pdftohtml places them.
std::vector<PdfPicture> PdfPictures(const std::filesystem::path& pdf);

struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;  // points from the page's top left corner
};

// Every word of every page with its box, as pdftotext -bbox finds it.
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf);
// What pdffonts lists: two heading lines, then one line per font.
std::string PdfFontListing(const std::filesystem::path& pdf);
// How many points of a page (the first unless told), drawn at 72 dpi in grey, are not white inside
// the box (points from the top left corner).
int PdfInkIn(const std::filesystem::path& pdf, double xMin, double yMin, double xMax, double yMax, int page = 1);

// Checks the size of every page, in points.
void ExpectEveryPage(const std::vector<PdfPage>& pages, double width, double height);

}  // namespace pw::test
