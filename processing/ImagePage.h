// The HTML page that shows an image under its caption, which Word then turns into the image's document.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// Lines joined by CRLF, declared UTF-8. The caption is escaped; the image is given as its file: address
// with everything but plain characters percent-encoded. Width and height (pixels) are stated unless
// the width is 0.
std::string ImagePageText(std::string_view caption, const std::string& imagePath, float width, float height);

// A single-precision number as the page writes it: up to seven significant digits, no trailing
// zeros, a point before the fraction whatever the locale.
std::string SingleText(float value);

}  // namespace pw
