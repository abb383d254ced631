#include "tests/support/ScriptedFileSystemObject.h"

#include "platform/files/LinuxFileSystemObject.h"

namespace pw::test {

namespace {
// Streams report to their file-system object, which the test keeps alive while it uses them.
class ScriptedTextStream final : public files::TextStream {
public:
    ScriptedTextStream(ScriptedFileSystemObject& owner, std::shared_ptr<files::TextStream> real)
        : owner_(owner), real_(std::move(real)) {}
    bool AtEndOfStream() override {
        owner_.Enter("AtEndOfStream");
        return real_->AtEndOfStream();
    }
    std::string ReadAll() override {
        owner_.Enter("ReadAll");
        return real_->ReadAll();
    }
    void Write(const std::string& Text) override {
        owner_.Enter("Write");
        real_->Write(Text);
    }
    void Close() override {
        owner_.Enter("Close");
        real_->Close();
    }

private:
    ScriptedFileSystemObject& owner_;
    std::shared_ptr<files::TextStream> real_;
};
}  // namespace

ScriptedFileSystemObject::ScriptedFileSystemObject(std::string temporaryFolder)
    : real_(files::MakeLinuxFileSystemObject(std::move(temporaryFolder))) {}

void ScriptedFileSystemObject::Enter(const std::string& member) {
    calls_.push_back(member);
    if (auto it = failures_.find(member); it != failures_.end()) {
        Err err = it->second;
        failures_.erase(it);
        throw err;
    }
}

bool ScriptedFileSystemObject::FileExists(const std::string& FileSpec) {
    Enter("FileExists");
    return real_->FileExists(FileSpec);
}

void ScriptedFileSystemObject::DeleteFile(const std::string& FileSpec, bool Force) {
    Enter("DeleteFile");
    real_->DeleteFile(FileSpec, Force);
}

bool ScriptedFileSystemObject::FolderExists(const std::string& FolderSpec) {
    Enter("FolderExists");
    return real_->FolderExists(FolderSpec);
}

void ScriptedFileSystemObject::CreateFolder(const std::string& Path) {
    Enter("CreateFolder");
    real_->CreateFolder(Path);
}

void ScriptedFileSystemObject::DeleteFolder(const std::string& FolderSpec, bool Force) {
    Enter("DeleteFolder");
    real_->DeleteFolder(FolderSpec, Force);
}

std::vector<std::string> ScriptedFileSystemObject::GetFolderFiles(const std::string& FolderSpec) {
    Enter("GetFolderFiles");
    return real_->GetFolderFiles(FolderSpec);
}

void ScriptedFileSystemObject::CopyFile(const std::string& Source, const std::string& Destination,
                                        bool OverwriteFiles) {
    Enter("CopyFile");
    real_->CopyFile(Source, Destination, OverwriteFiles);
}

std::string ScriptedFileSystemObject::GetBaseName(const std::string& Path) {
    Enter("GetBaseName");
    return real_->GetBaseName(Path);
}

std::string ScriptedFileSystemObject::GetTempName() {
    Enter("GetTempName");
    return real_->GetTempName();
}

std::string ScriptedFileSystemObject::GetSpecialFolder(int SpecialFolder) {
    Enter("GetSpecialFolder");
    return real_->GetSpecialFolder(SpecialFolder);
}

std::shared_ptr<files::TextStream> ScriptedFileSystemObject::CreateTextFile(const std::string& FileName,
                                                                            bool Overwrite) {
    Enter("CreateTextFile");
    return Wrap(real_->CreateTextFile(FileName, Overwrite));
}

std::shared_ptr<files::TextStream> ScriptedFileSystemObject::OpenTextFile(const std::string& FileName) {
    Enter("OpenTextFile");
    return Wrap(real_->OpenTextFile(FileName));
}

void ScriptedFileSystemObject::ReplaceFile(const std::string& ReplacedFileName,
                                           const std::string& ReplacementFileName) {
    Enter("ReplaceFile");
    real_->ReplaceFile(ReplacedFileName, ReplacementFileName);
}

std::shared_ptr<files::TextStream> ScriptedFileSystemObject::Wrap(std::shared_ptr<files::TextStream> stream) {
    return std::make_shared<ScriptedTextStream>(*this, std::move(stream));
}

}  // namespace pw::test
