// Reads back an .eml file the code under test wrote, with GMime alone, as a mail program would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::test {

struct EmlAttachment {
    std::string fileName;
    std::string bytes;
};

struct EmlFile {
    std::string subject;      // decoded
    std::string to;           // decoded, as GMime lists it
    std::string textBody;     // the first text/plain part that is no attachment, decoded
    std::string messageClass; // the item-kind header, empty when absent
    std::vector<EmlAttachment> attachments;
};

// Throws std::runtime_error when the file holds no message.
EmlFile ReadEmlFile(const std::filesystem::path& file);

}  // namespace pw::test
