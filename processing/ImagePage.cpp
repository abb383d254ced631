#include "processing/ImagePage.h"

#include <charconv>

#include "platform/core/MarkupEscape.h"

namespace pw {

namespace {
constexpr const char* kCrLf = "\r\n";
}  // namespace

std::string SingleText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string ImagePageText(std::string_view caption, std::string_view pictureAddress, float width, float height) {
    std::string image = "<img border=\"0\" src=\"" + MarkupEscaped(pictureAddress);
    if (width != 0) image += "\" width=\"" + SingleText(width) + "\" height=\"" + SingleText(height);
    image += "\">";
    const std::string lines[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
        "<title>Image</title>",
        "</head>",
        "<body>",
        "<p>" + MarkupEscaped(caption) + "</p>",
        "<p>",
        image,
        "</p>",
        "</body>",
        "</html>",
    };
    std::string page;
    for (const std::string& line : lines) page += (page.empty() ? "" : kCrLf) + line;
    return page;
}

}  // namespace pw
