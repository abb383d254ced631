// What one merger run is asked to do, read from its argument text.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace pw::sheafbinder {

struct MergeRequest {
    // The attachment form carries six tokens (the last names the item PDF), the job form five.
    enum class Form { Attachment, Job };

    Form form = Form::Job;
    // The PDFs to merge, in list order; ".PASSWORD" markers removed, empty entries left out.
    std::vector<std::filesystem::path> sources;
    std::filesystem::path target;
    bool forward = false;
    // Append the sources to the target's pages instead of writing the target from the sources.
    bool addToExisting = false;
    // When appending to an existing target: write a new file beside it instead of into it.
    bool writeNewFile = false;
    // Attachment form: the item's own PDF, which a forwarded mail carries too; may be empty.
    std::filesystem::path itemPdf;
};

// Reads the argument text: list, target, forward flag, add-to-existing flag, append option and,
// in the attachment form, the item PDF. Flags are integers, any non-zero value counting as true.
// Throws Err for a wrong number of tokens, a flag that is not an integer, an empty list or target.
MergeRequest ParseMergeRequest(std::string_view argumentText);

}  // namespace pw::sheafbinder
