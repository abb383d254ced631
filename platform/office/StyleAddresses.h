// The picture addresses of a style sheet, confined to the pictures a page may show.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/office/PictureScope.h"

namespace pw::office {

// The style text with each "url(...)" the office would read rewritten: a data: address stays as it
// is, a picture the scope admits becomes its file: address, anything else becomes "none", a value
// every property taking a picture accepts. Relative addresses are read from `base`. Every "url(" is
// taken, even inside comments and strings, where rewriting it changes nothing the office shows.
std::string ConfineStyleAddresses(std::string_view css, const PictureScope& scope, const std::filesystem::path& base);

}  // namespace pw::office
