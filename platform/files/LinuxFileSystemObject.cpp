#include "platform/files/LinuxFileSystemObject.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/files/FileErr.h"
#include "platform/files/LinuxTextStream.h"
#include "platform/files/PrivateFolder.h"
#include "platform/files/SiblingFile.h"

namespace pw::files {

namespace {

constexpr const char* kSource = "Scripting.FileSystemObject";

class LinuxFileSystemObject final : public FileSystemObject {
public:
    explicit LinuxFileSystemObject(std::string temporaryFolder)
        : temporaryFolder_(std::move(temporaryFolder)), engine_(std::random_device{}()) {}

    bool FileExists(const std::string& FileSpec) override {
        if (FileSpec.empty()) return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(FileSpec, ec);
    }

    void DeleteFile(const std::string& FileSpec, bool /*Force*/) override {
        // A read-only file needs no forcing here: deleting depends on its folder's permissions.
        if (!FileExists(FileSpec)) throw FileErrFromErrno(ENOENT, kSource);
        if (::unlink(FileSpec.c_str()) != 0) throw FileErrFromErrno(errno, kSource);
    }

    bool FolderExists(const std::string& FolderSpec) override {
        if (FolderSpec.empty()) return false;
        std::error_code ec;
        return std::filesystem::is_directory(FolderSpec, ec);
    }

    void DeleteFolder(const std::string& FolderSpec, bool /*Force*/) override {
        if (!FolderExists(FolderSpec)) throw FileErrFromErrno(ENOTDIR, kSource);  // "Path not found"
        std::error_code ec;
        std::filesystem::remove_all(FolderSpec, ec);
        if (ec) throw FileErrFromErrno(ec.value(), kSource);
    }

    void CreateFolder(const std::string& Path) override {
        if (Path.empty()) throw FileErrFromErrno(ENOTDIR, kSource);
        if (::mkdir(Path.c_str(), 0777) != 0) throw FileErrFromErrno(errno == ENOENT ? ENOTDIR : errno, kSource);
    }

    std::vector<std::string> GetFolderFiles(const std::string& FolderSpec) override {
        if (!FolderExists(FolderSpec)) throw FileErrFromErrno(ENOTDIR, kSource);
        std::vector<std::string> files;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(FolderSpec, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code kind;
            if (it->is_regular_file(kind)) files.push_back(it->path().string());
        }
        if (ec) throw FileErrFromErrno(ec.value(), kSource);
        return files;
    }

    void CopyFile(const std::string& Source, const std::string& Destination, bool OverwriteFiles) override {
        if (!FileExists(Source)) throw FileErrFromErrno(ENOENT, kSource);
        if (FolderExists(Destination)) throw FileErrFromErrno(EISDIR, kSource);
        // The copy takes the name only once it is whole: a full disk leaves no half file there, and
        // an existing file stays as it was.
        SiblingFile copy(
            Destination, [](int error, const std::filesystem::path&) { return FileErrFromErrno(error, kSource); },
            RealDiskWrites(), OverwriteFiles ? SiblingFile::Purpose::Replace : SiblingFile::Purpose::NewName);
        copy.WriteContentsOf(Source);
        if (OverwriteFiles) copy.Replace();
        else if (!copy.PublishAs(Destination)) throw FileErrFromErrno(EEXIST, kSource);
    }

    std::string GetBaseName(const std::string& Path) override {
        std::filesystem::path path(Path);
        if (!path.has_filename()) path = path.parent_path();
        return path.stem().string();
    }

    std::string GetTempName() override {
        char name[16];
        std::snprintf(name, sizeof name, "rad%05X.tmp",
                      static_cast<unsigned>(std::uniform_int_distribution<unsigned>(0, 0xFFFFF)(engine_)));
        return name;
    }

    std::string GetSpecialFolder(int SpecialFolder) override {
        if (SpecialFolder != TemporaryFolder)
            throw Err(errnum::InvalidProcedureCall, "Invalid procedure call or argument", kSource);
        // Checked at every call: the folder may have been removed or replaced since the last one.
        EnsurePrivateFolder(temporaryFolder_, ::geteuid());
        return temporaryFolder_;
    }

    std::shared_ptr<TextStream> CreateTextFile(const std::string& FileName, bool Overwrite) override {
        return CreateLinuxTextStream(FileName, Overwrite);
    }

    std::shared_ptr<TextStream> OpenTextFile(const std::string& FileName) override {
        return OpenLinuxTextStreamForReading(FileName);
    }

    void ReplaceFile(const std::string& ReplacedFileName, const std::string& ReplacementFileName) override {
        // rename() swaps the name over to the new file atomically, whatever the old file's mode.
        if (std::rename(ReplacementFileName.c_str(), ReplacedFileName.c_str()) != 0)
            throw FileErrFromErrno(errno, kSource);
    }

private:
    std::string temporaryFolder_;
    std::mt19937 engine_;
};

}  // namespace

std::shared_ptr<FileSystemObject> MakeLinuxFileSystemObject(std::string temporaryFolder) {
    return std::make_shared<LinuxFileSystemObject>(std::move(temporaryFolder));
}

}  // namespace pw::files
