// What the office tests share: temporary folders, the fixture mail, outside tools to read results back.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Excel.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/office/Word.h"

namespace pw::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

struct ToolResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs a tool from an argument vector and collects what it prints.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments);

// Processes whose command line mentions `text` (an office started on a folder under a test's temp folder).
std::vector<pid_t> ProcessesMentioning(const std::string& text);

// Copies the fixture mail (mail.htm and its mail_files folder) into `folder` under `name`, as Outlook
// would have saved it there; gives the path of the HTML file.
std::filesystem::path CopyFixtureMail(const std::filesystem::path& folder, const std::string& name = "mail");

// Writes a mail page holding the fixture picture and the given extra body HTML; gives its path.
std::filesystem::path WriteMail(const std::filesystem::path& folder, const std::string& name, const std::string& body);

struct PdfPage {
    double width;
    double height;
};
PdfPage PdfPageSize(const std::filesystem::path& pdf);
// Every page's size, in order; as many entries as the PDF has pages.
std::vector<PdfPage> PdfPageSizes(const std::filesystem::path& pdf);
std::string PdfText(const std::filesystem::path& pdf);

std::vector<std::string> ZipEntries(const std::filesystem::path& zip);
bool ZipIsSound(const std::filesystem::path& zip);
std::string ZipMember(const std::filesystem::path& zip, const std::string& member);
std::string ReadText(const std::filesystem::path& file);

// What the conversion does with Word: open, page setup, pictures embedded, save, close.
void ConvertAsWordDoes(word::Application& word, const std::filesystem::path& source, const std::filesystem::path& target,
                       int format, int paperSize = word::wdPaperLetter, int orientation = word::wdOrientPortrait);

office::LibreOfficeOptions OptionsIn(const std::filesystem::path& tempFolder);

// One office per application serves every suite that converts, as one serves every conversion of a
// run: started by the first test that needs it and quit when the program's tests are over.
std::shared_ptr<word::Application> SharedWord();
std::shared_ptr<excel::Application> SharedExcel();

}  // namespace pw::test
