// Pointing an item page's pictures at the merged page's picture folder.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace pw {

// The page with every reference "<number>_files/<name>" that names one of the pictures rewritten to
// "<prefix>/<number>_<name>", the name kept as the page wrote it: plain, or %-escaped as Outlook writes
// a name with spaces or letters outside ASCII ("my%20chart.png"). Other text stays as it is.
std::string RewritePictureReferences(std::string_view page, std::string_view number, const std::set<std::string>& pictures,
                                     std::string_view prefix);

}  // namespace pw
