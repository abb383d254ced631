#include "tools/sheafbinder/MergeRequest.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/core/Err.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/SpacePlaceholder.h"

namespace pw::sheafbinder {

namespace {
constexpr std::string_view kPasswordMarker = ".PASSWORD";

Err Usage(std::string description) { return Err(errnum::InvalidProcedureCall, std::move(description), "SheafBinder"); }

bool NonZero(const std::string& token, std::string_view what) {
    std::int64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, ec] = std::from_chars(token.data(), end, value);
    if (token.empty() || ec != std::errc() || stop != end)
        throw Err(errnum::TypeMismatch, std::string(what) + " is not an integer: \"" + token + "\"", "SheafBinder");
    return value != 0;
}

// A list entry names the file before a ".PASSWORD" marker. The marker flags a PDF attachment as
// it was sent, which may be protected; every entry is opened with the empty password alike.
std::filesystem::path EntryPath(std::string_view entry) {
    if (entry.size() > kPasswordMarker.size() && entry.ends_with(kPasswordMarker)) entry.remove_suffix(kPasswordMarker.size());
    return std::filesystem::path(std::string(entry));
}
}  // namespace

MergeRequest ParseMergeRequest(std::string_view argumentText) {
    const std::vector<std::string> tokens = launcher::SplitArguments(argumentText);
    if (tokens.size() != 5 && tokens.size() != 6)
        throw Usage("expected 5 arguments (list, target, forward, add-to-existing, append option) or 6 "
                    "(the same and the item PDF), got " + std::to_string(tokens.size()));

    MergeRequest request;
    request.form = tokens.size() == 6 ? MergeRequest::Form::Attachment : MergeRequest::Form::Job;
    for (const std::string& entry : SplitPathList(tokens[0]))
        if (!entry.empty()) request.sources.push_back(EntryPath(entry));
    if (request.sources.empty()) throw Usage("the list of PDFs to merge is empty");
    request.target = DecodeSpaces(tokens[1]);
    if (request.target.empty()) throw Usage("the target PDF is empty");
    request.forward = NonZero(tokens[2], "the forward flag");
    request.addToExisting = NonZero(tokens[3], "the add-to-existing flag");
    request.writeNewFile = NonZero(tokens[4], "the append option");
    if (request.form == MergeRequest::Form::Attachment) request.itemPdf = DecodeSpaces(tokens[5]);
    return request;
}

}  // namespace pw::sheafbinder
