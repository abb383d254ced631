// The benchmark's items: the sample mail copied as Outlook leaves item pages in the temporary folder.
#pragma once

#include <filesystem>
#include <vector>

namespace pw::bench {

// "item<i>.htm" for i = 1..count in `folder`, each with its own "item<i>_files" picture folder.
std::vector<std::filesystem::path> PlaceItems(const std::filesystem::path& folder, int count);

}  // namespace pw::bench
