// Stands in for the scripting runtime's FileSystemObject: the members the system calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com/Object.h"
#include "platform/files/TextStream.h"

namespace pw::files {

enum SpecialFolderConst : int { WindowsFolder = 0, SystemFolder = 1, TemporaryFolder = 2 };

// Members raise pw::Err with the runtime's numbers (53 file not found, 70 permission denied, ...).
class FileSystemObject : public com::Object {
public:
    // True for an existing file (not a folder).
    virtual bool FileExists(const std::string& FileSpec) = 0;
    // Force also deletes read-only files.
    virtual void DeleteFile(const std::string& FileSpec, bool Force = false) = 0;
    // True for an existing folder.
    virtual bool FolderExists(const std::string& FolderSpec) = 0;
    // Deletes the folder with everything in it; a missing folder raises error 76.
    virtual void DeleteFolder(const std::string& FolderSpec, bool Force = false) = 0;
    // Creates one folder in an existing one. A file or folder of that name raises error 58, so a
    // caller whose creation succeeded knows the folder is its own.
    virtual void CreateFolder(const std::string& Path) = 0;
    // Stands in for GetFolder(FolderSpec).Files: the full paths of the files directly inside the
    // folder (subfolders and what they hold left out), in the order the file system lists them.
    // A missing folder raises error 76.
    virtual std::vector<std::string> GetFolderFiles(const std::string& FolderSpec) = 0;
    // Copies one file's bytes; with OverwriteFiles false an existing destination raises error 58.
    virtual void CopyFile(const std::string& Source, const std::string& Destination, bool OverwriteFiles = true) = 0;
    // The last path element without its extension.
    virtual std::string GetBaseName(const std::string& Path) = 0;
    // A fresh name of the form "radXXXXX.tmp"; nothing is created.
    virtual std::string GetTempName() = 0;
    // The folder's path without a trailing separator; only the temporary folder is known here. It
    // is the user's private folder: made when missing, and refused (error 70) when it is not private.
    virtual std::string GetSpecialFolder(int SpecialFolder) = 0;
    // Creates the file for writing; with Overwrite false an existing file raises error 58.
    virtual std::shared_ptr<TextStream> CreateTextFile(const std::string& FileName, bool Overwrite = true) = 0;
    // Opens the file for reading, the only way the system opens one.
    virtual std::shared_ptr<TextStream> OpenTextFile(const std::string& FileName) = 0;
    // Not a member of the runtime's object: stands in for the system's ReplaceFile. Puts the
    // replacement in place of the replaced file in one step, so that a reader sees the old file or
    // the new one, never a missing or half-written one.
    virtual void ReplaceFile(const std::string& ReplacedFileName, const std::string& ReplacementFileName) = 0;
};

}  // namespace pw::files
