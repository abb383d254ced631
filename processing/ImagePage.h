// The HTML page that shows an image under its caption, which Word then turns into the image's document.
#pragma once

#include <string>
#include <string_view>

namespace pw {

// Lines joined by CRLF, declared UTF-8. The caption and the picture's address are escaped. The page
// carries its picture inside as a data: address, since the office shows a page no picture from
// outside its own folder. Width and height (pixels) are stated unless the width is 0.
std::string ImagePageText(std::string_view caption, std::string_view pictureAddress, float width, float height);

// A single-precision number as the page writes it: up to seven significant digits, no trailing
// zeros, a point before the fraction whatever the locale.
std::string SingleText(float value);

}  // namespace pw
