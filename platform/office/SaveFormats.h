// How each of Word's save-format numbers is written: through an office export filter, or by this layer.
#pragma once

#include <string_view>

namespace pw::word {

enum class SaveRoute {
    Filter,      // the office's export filter writes the file
    WebArchive,  // the office writes HTML and pictures; this layer packs them into one MIME archive
    Xps,         // the office writes PDF; Ghostscript turns it into XPS
};

struct SaveFormat {
    int number;
    SaveRoute route;
    std::string_view filterName;     // the office filter that writes the file, or the HTML or PDF under it
    std::string_view filterOptions;  // empty for none
    std::string_view extension;      // of the file the office writes, with its point
};

// Raises error 4198 "Command failed" for a number outside the table.
const SaveFormat& SaveFormatOf(int fileFormat);

}  // namespace pw::word
