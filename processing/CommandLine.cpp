#include "processing/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/IgnoreErr.h"
#include "platform/core/ToInt16.h"
#include "platform/launcher/ArgumentText.h"
#include "shared/SpacePlaceholder.h"

namespace pw {

namespace {

bool TruthAt(const std::vector<std::string>& tokens, std::size_t index) {
    return index < tokens.size() && ToInt16(tokens[index]) != 0;
}

}  // namespace

std::string ArgumentTextOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> whole;
    whole.reserve(arguments.size());
    for (const std::string& argument : arguments) whole.push_back(EncodeSpaces(argument));
    return launcher::JoinArguments(whole);
}

CommandLine ReadCommandLine(std::string_view argumentText) {
    CommandLine line;
    line.tokens = launcher::SplitArguments(argumentText);
    if (line.tokens.empty()) return line;
    const auto paths = SplitPathList(line.tokens[0]);
    line.path1 = paths[0];
    if (paths.size() == 2) line.path2 = paths[1];
    return line;
}

RunMode ModeOf(const std::string& path1) {
    std::string extension = std::filesystem::path(path1).filename().extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "xml") return RunMode::Job;
    if (extension == "pdf") return RunMode::Attach;
    return RunMode::SingleConversion;
}

JobFlags ReadJobFlags(const std::vector<std::string>& tokens) {
    JobFlags flags;
    flags.merge = TruthAt(tokens, 2);
    flags.addToExisting = TruthAt(tokens, 3);
    flags.forward = TruthAt(tokens, 1);
    return flags;
}

SingleConversion ReadSingleConversion(const std::vector<std::string>& tokens) {
    SingleConversion request;
    auto at = [&](std::size_t index) -> const std::string& { return tokens.at(index); };
    if (auto v = IgnoreErr("destination", [&] { return DecodeSpaces(at(1)); })) request.destination = *v;
    if (auto v = IgnoreErr("format", [&] { return ToInt16(at(2)); })) request.format = *v;
    if (auto v = IgnoreErr("forward", [&] { return ToInt16(at(3)) != 0; })) request.forward = *v;
    if (auto v = IgnoreErr("attachment folder", [&] { return DecodeSpaces(at(4)); })) request.attachmentFolder = *v;
    if (auto v = IgnoreErr("replace read-only", [&] { return ToInt16(at(5)) != 0; })) request.replaceReadOnly = *v;
    return request;
}

}  // namespace pw
