// Items for a test: .eml files put into the store folders of a profile, and found again once the
// simulated Outlook runs on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/outlook/Outlook.h"

namespace pw::test {

// Writes an item file into <profile>/Stores/<folder> ("Store/Folder"), line ends as CRLF.
std::filesystem::path PutItem(const std::filesystem::path& profile, const std::string& folder,
                              const std::string& fileName, const std::string& emlText);
// Copies the fixture item tests/data/items/<fixture> into the folder.
std::filesystem::path PutFixtureItem(const std::filesystem::path& profile, const std::string& folder,
                                     const std::string& fixture);
// A small item of the message class with these extra header lines ("Name: value\n" each).
std::string ItemText(const std::string& messageClass, const std::string& subject, const std::string& headers = {},
                     const std::string& body = "Body.\n");

// A MIME part of a test item: an attachment, or with a content id an inline picture.
struct PartSpec {
    std::string fileName;
    std::string bytes;
    std::string contentId = {};  // written as Content-ID when not empty
    bool hidden = false;    // marked hidden for the safe-object library
};
// A mail with these parts after its body: a text body, or the HTML body when one is given.
std::string MailWithParts(const std::string& subject, const std::vector<PartSpec>& parts,
                          const std::string& htmlBody = {});

// The item with this subject in the folder "Store/Folder"; throws std::runtime_error when there is none.
std::shared_ptr<outlook::Item> FindItem(outlook::Application& app, const std::string& folder,
                                        const std::string& subject);

}  // namespace pw::test
