// An HTML page as the office is given it to import: only its own pictures, and nothing that fetches.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pw::office {

// The page `bytes` read from `page`, prepared for import:
// - in UTF-8, declaring so first (see PageTextInUtf8; a charset this machine cannot read stays as it is);
// - a picture (img, image and input sources, any background attribute, every style url()) only from
//   a data: address or from the page's own "_files" folder, written as the file: address of the file
//   it names; every other picture address is left out, like a remote one;
// - nothing else that a viewer fetches: inline frames and frames go with their content, a style sheet
//   link goes (one in the page's own folder comes inside the page instead), every other embedded
//   object's address goes;
// - no meta element but the charset declaration of a page left in its own charset.
// Links a reader clicks stay, but for one whose address would run script (see RunsScript): its text
// stays without the link; so does a form's address that would (what the form shows stays).
std::string PrepareImportedPage(std::string_view bytes, const std::filesystem::path& page);

}  // namespace pw::office
