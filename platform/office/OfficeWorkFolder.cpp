#include "platform/office/OfficeWorkFolder.h"

#include <glib.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/FileUrl.h"
#include "platform/office/ChildProcess.h"

namespace pw::office {

namespace fs = std::filesystem;

OfficeWorkFolder::OfficeWorkFolder(const fs::path& tempFolder) {
    std::string pattern = (fs::absolute(tempFolder) / "pw-office-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make the office's folder", pattern, std::error_code(errno, std::generic_category()));
    root_ = pattern;
    pipeName_ = "pw-office-" + root_.filename().string().substr(10) + "-" + std::to_string(getpid());
    fs::create_directories(temp());
    fs::create_directories(home());
    fs::create_directories(stage());
}

OfficeWorkFolder::~OfficeWorkFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::vector<std::string> OfficeWorkFolder::Arguments() const {
    return {"--headless",
            "--invisible",
            "--norestore",
            "--nodefault",
            "--nolockcheck",
            "--accept=pipe,name=" + pipeName_ + ";urp;StarOffice.ComponentContext",
            "-env:UserInstallation=" + FileUrl(profile())};
}

std::vector<std::string> OfficeWorkFolder::Environment() const {
    // The office also writes under $HOME and leaves files in $TMPDIR: both go into this folder.
    return ChildProcess::EnvironmentWith({"TMPDIR=" + temp().string(), "HOME=" + home().string(),
                                          "SAL_USE_VCLPLUGIN=svp"});
}

std::string OfficeWorkFolder::FileUrl(const fs::path& path) { return files::FileUrl(path); }

std::string OfficeWorkFolder::SingleInstancePipeName(const std::string& profileUrl) {
    std::string utf16;
    for (char c : profileUrl) {  // the URL is ASCII: FileUrl encodes everything else
        utf16 += c;
        utf16 += '\0';
    }
    GChecksum* md5 = g_checksum_new(G_CHECKSUM_MD5);
    g_checksum_update(md5, reinterpret_cast<const guchar*>(utf16.data()), static_cast<gssize>(utf16.size()));
    guint8 digest[16];
    gsize length = sizeof digest;
    g_checksum_get_digest(md5, digest, &length);
    g_checksum_free(md5);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "SingleOfficeIPC_";
    for (gsize i = 0; i < length; ++i) {
        if (digest[i] >= 16) name += kHex[digest[i] >> 4];
        name += kHex[digest[i] & 15];
    }
    return name;
}

void OfficeWorkFolder::RemoveLeftoverPipes() const {
    const std::string prefix = "OSL_PIPE_" + std::to_string(getuid()) + "_";
    for (const char* folder : {"/tmp", "/var/tmp"}) {
        for (const std::string& name : {pipeName_, SingleInstancePipeName(FileUrl(profile()))}) {
            const fs::path file = fs::path(folder) / (prefix + name);
            struct stat status {};
            if (::lstat(file.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(file.c_str());
        }
    }
}

}  // namespace pw::office
