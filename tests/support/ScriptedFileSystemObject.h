// The real file-system object in a test's folder, with a seam: a named member can be made to fail.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Err.h"
#include "platform/files/FileSystemObject.h"

namespace pw::test {

// Forwards every member to the Linux file-system object and records member names in calls_.
// FailNext("DeleteFile", err) makes the next call of that member raise err instead; text-stream
// members ("Write", "Close", "ReadAll", "AtEndOfStream") can be failed the same way.
class ScriptedFileSystemObject final : public files::FileSystemObject {
public:
    explicit ScriptedFileSystemObject(std::string temporaryFolder);

    void FailNext(const std::string& member, Err err) { failures_.insert_or_assign(member, std::move(err)); }
    // Raises the scripted error of the member, if any, and records the call.
    void Enter(const std::string& member);

    bool FileExists(const std::string& FileSpec) override;
    void DeleteFile(const std::string& FileSpec, bool Force) override;
    bool FolderExists(const std::string& FolderSpec) override;
    void CreateFolder(const std::string& Path) override;
    void DeleteFolder(const std::string& FolderSpec, bool Force) override;
    std::vector<std::string> GetFolderFiles(const std::string& FolderSpec) override;
    void CopyFile(const std::string& Source, const std::string& Destination, bool OverwriteFiles) override;
    std::string GetBaseName(const std::string& Path) override;
    std::string GetTempName() override;
    std::string GetSpecialFolder(int SpecialFolder) override;
    std::shared_ptr<files::TextStream> CreateTextFile(const std::string& FileName, bool Overwrite) override;
    std::shared_ptr<files::TextStream> OpenTextFile(const std::string& FileName) override;
    void ReplaceFile(const std::string& ReplacedFileName, const std::string& ReplacementFileName) override;

    std::vector<std::string> calls_;

private:
    std::shared_ptr<files::TextStream> Wrap(std::shared_ptr<files::TextStream> stream);

    std::shared_ptr<files::FileSystemObject> real_;
    std::map<std::string, Err> failures_;
};

}  // namespace pw::test
