// What the office tests share: the sample mail, zip packages read back, the offices themselves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Excel.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/office/Word.h"

namespace pw::test {

// The right and the bottom margin of a page imported from HTML, in points.
constexpr double kImportedPageRightMargin = 0.39 * 72;
constexpr double kImportedPageBottomMargin = 0.39 * 72;

// The sample mail's picture.
std::filesystem::path SamplePicture();

// Copies the sample mail (mail.htm and its mail_files folder) into `folder` under `name`, as Outlook
// would have saved it there; gives the path of the HTML file.
std::filesystem::path CopySampleMail(const std::filesystem::path& folder, const std::string& name = "mail");

// Writes a mail page holding the sample picture and the given extra body HTML; gives its path.
std::filesystem::path WriteMail(const std::filesystem::path& folder, const std::string& name, const std::string& body);

std::vector<std::string> ZipEntries(const std::filesystem::path& zip);
bool ZipIsSound(const std::filesystem::path& zip);
std::string ZipMember(const std::filesystem::path& zip, const std::string& member);
std::string ReadText(const std::filesystem::path& file);
// Everything a document holds as text: the members of a package one after the other, an archive's
// quoted-printable page with its lines joined.
std::string DocumentContents(const std::filesystem::path& file, bool zipped);

// What the conversion does with Word: open, page setup, pictures embedded, save, close.
void ConvertAsWordDoes(word::Application& word, const std::filesystem::path& source, const std::filesystem::path& target,
                       int format, int paperSize = word::wdPaperLetter, int orientation = word::wdOrientPortrait);

office::LibreOfficeOptions OptionsIn(const std::filesystem::path& tempFolder);

// One office per application serves every suite that converts, as one serves every conversion of a
// run: started by the first test that needs it and quit when the program's tests are over.
std::shared_ptr<word::Application> SharedWord();
std::shared_ptr<excel::Application> SharedExcel();

}  // namespace pw::test
