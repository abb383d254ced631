// What a PDF does when its reader clicks or opens it: every action it holds, read with libqpdf.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::test {

struct PdfAction {
    std::string kind;    // the action's type: "URI", "JavaScript", "Launch", "GoTo", ...
    // The address of a URI action, the script of a JavaScript one, the file or address a SubmitForm,
    // Launch or GoToR action names as text; else empty.
    std::string target;
};

// Every action dictionary of the file, wherever it lies (links, form fields, the document's own).
std::vector<PdfAction> PdfActions(const std::filesystem::path& pdf);

}  // namespace pw::test
