// Mail arriving in a folder: the message stored as a new .eml file of the folder's directory.
#pragma once

#include <filesystem>
#include <string_view>

namespace pw::outlook::sim {

// Stores the message bytes as they came, in a new file of `directory` named after the message's
// subject; an existing file is never replaced (a number is added instead). The file appears whole,
// under its name, only once it is complete. Raises when the bytes hold no message or cannot be written.
std::filesystem::path StoreDeliveredMail(std::string_view message, const std::filesystem::path& directory);

}  // namespace pw::outlook::sim
