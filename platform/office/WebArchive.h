// Writes a web archive (MHT): one MIME multipart/related file holding a page and its pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pw::word {

struct WebArchiveResource {
    std::string location;  // the address the page gives the resource, used as its Content-Location
    std::filesystem::path file;
};

// The page comes first, quoted-printable; each resource follows base64-encoded. Raises error 4198
// when a file cannot be read or the archive cannot be written.
void WriteWebArchive(const std::filesystem::path& page, const std::vector<WebArchiveResource>& resources,
                     const std::filesystem::path& target);

// The resources of a page exported alone into its folder: every other file there, addressed by its name.
std::vector<WebArchiveResource> ResourcesBeside(const std::filesystem::path& page);

}  // namespace pw::word
