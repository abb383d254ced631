#include "tests/integration/support/OfficeTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/office/LibreOfficeExcel.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::test {

namespace fs = std::filesystem;

fs::path SamplePicture() { return fs::path(PW_SAMPLES) / "mail_files" / "image001.png"; }

fs::path CopySampleMail(const fs::path& folder, const std::string& name) {
    const fs::path html = folder / (name + ".htm");
    std::string text = ReadText(fs::path(PW_SAMPLES) / "mail.htm");
    const std::string from = "mail_files/", to = name + "_files/";
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    std::ofstream(html, std::ios::binary) << text;
    fs::create_directories(folder / (name + "_files"));
    fs::copy_file(SamplePicture(), folder / (name + "_files") / "image001.png", fs::copy_options::overwrite_existing);
    return html;
}

fs::path WriteMail(const fs::path& folder, const std::string& name, const std::string& body) {
    const fs::path html = folder / (name + ".htm");
    fs::create_directories(folder / (name + "_files"));
    fs::copy_file(SamplePicture(), folder / (name + "_files") / "image001.png", fs::copy_options::overwrite_existing);
    std::ofstream(html, std::ios::binary)
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head><body>"
        << "<p>Local: <img width=\"40\" height=\"30\" src=\"" << name << "_files/image001.png\"></p>" << body
        << "</body></html>";
    return html;
}

std::vector<std::string> ZipEntries(const fs::path& zip) {
    const ToolResult listing = RunTool("unzip", {"-Z1", zip.string()});
    std::vector<std::string> entries;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) entries.push_back(line);
    return entries;
}

bool ZipIsSound(const fs::path& zip) { return RunTool("unzip", {"-tq", zip.string()}).exitCode == 0; }

std::string ZipMember(const fs::path& zip, const std::string& member) {
    return RunTool("unzip", {"-p", zip.string(), member}).output;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string DocumentContents(const fs::path& file, bool zipped) {
    if (!zipped) {
        std::string text = ReadText(file);
        for (auto at = text.find("=\r\n"); at != std::string::npos; at = text.find("=\r\n", at)) text.erase(at, 3);
        for (auto at = text.find("=3D"); at != std::string::npos; at = text.find("=3D", at + 1)) text.replace(at, 3, "=");
        return text;
    }
    std::string all;
    for (const std::string& entry : ZipEntries(file)) all += ZipMember(file, entry);
    return all;
}

void ConvertAsWordDoes(word::Application& word, const fs::path& source, const fs::path& target, int format,
                       int paperSize, int orientation) {
    std::shared_ptr<word::Document> document = word.Documents()->Open(source.string());
    auto setup = document->PageSetup();
    setup->SetPaperSize(paperSize);
    setup->SetOrientation(orientation);
    auto fields = document->Fields();
    for (int i = 1; i <= fields->Count(); ++i) {
        auto field = fields->Item(i);
        if (field->Type() != word::wdFieldIncludePicture) continue;
        field->LinkFormat()->SetSavePictureWithDocument(true);
        field->LinkFormat()->BreakLink();
        document->UndoClear();
    }
    auto shapes = document->Shapes();
    for (int i = 1; i <= shapes->Count(); ++i) {
        auto link = shapes->Item(i)->LinkFormat();
        if (!link) continue;
        link->SetSavePictureWithDocument(true);
        link->BreakLink();
        document->UndoClear();
    }
    document->SaveAs(target.string(), format);
    document->Close(word::wdDoNotSaveChanges);
}

office::LibreOfficeOptions OptionsIn(const fs::path& tempFolder) {
    office::LibreOfficeOptions options;
    options.tempFolder = tempFolder;
    return options;
}

namespace {
class SharedOffices : public ::testing::Environment {
public:
    static const fs::path& Temp() {
        if (!temp_) temp_ = std::make_unique<ScopedTempDir>();
        return temp_->path();
    }
    void TearDown() override {
        if (word_) word_->Quit(word::wdDoNotSaveChanges);
        if (excel_) excel_->Quit();
        word_.reset();
        excel_.reset();
        temp_.reset();
    }

    static inline std::unique_ptr<ScopedTempDir> temp_;
    static inline std::shared_ptr<word::Application> word_;
    static inline std::shared_ptr<excel::Application> excel_;
};

const auto* const sharedOffices = ::testing::AddGlobalTestEnvironment(new SharedOffices);
}  // namespace

std::shared_ptr<word::Application> SharedWord() {
    if (!SharedOffices::word_) SharedOffices::word_ = office::MakeLibreOfficeWord(OptionsIn(SharedOffices::Temp()));
    return SharedOffices::word_;
}

std::shared_ptr<excel::Application> SharedExcel() {
    if (!SharedOffices::excel_) SharedOffices::excel_ = office::MakeLibreOfficeExcel(OptionsIn(SharedOffices::Temp()));
    return SharedOffices::excel_;
}

}  // namespace pw::test
