#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/office/OfficeWorkFolder.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::office {
namespace {

namespace fs = std::filesystem;

bool Has(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(OfficeWorkFolderTest, EachOfficeGetsAFolderAndPipeOfItsOwnRemovedWithIt) {
    test::ScopedTempDir run;
    fs::path firstRoot;
    {
        OfficeWorkFolder first(run.path());
        OfficeWorkFolder second(run.path());
        firstRoot = first.root();
        EXPECT_EQ(first.root().parent_path(), run.path());
        EXPECT_NE(first.root(), second.root());
        EXPECT_NE(first.pipeName(), second.pipeName());
        for (const fs::path& folder : {first.temp(), first.home(), first.stage()}) EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(fs::exists(first.profile()));  // the office makes its profile itself
        // What an office leaves in a used profile, its home and its temporary folder.
        for (const fs::path& file : {first.profile() / "user" / "registrymodifications.xcu",
                                     first.profile() / "user" / "database" / "biblio" / "biblio.dbf",
                                     first.home() / ".cache" / "dconf" / "user", first.temp() / "lu1.tmp" / "x"}) {
            fs::create_directories(file.parent_path());
            std::ofstream(file) << "x";
        }
    }
    EXPECT_FALSE(fs::exists(firstRoot));
    EXPECT_TRUE(fs::is_empty(run.path()));
}

TEST(OfficeWorkFolderTest, TheOfficeListensOnItsPipeWithItsProfileAndTemporaryFolder) {
    test::ScopedTempDir run;
    OfficeWorkFolder folder(run.path());
    const std::vector<std::string> arguments = folder.Arguments();
    for (const char* flag : {"--headless", "--invisible", "--norestore", "--nodefault", "--nolockcheck"})
        EXPECT_TRUE(Has(arguments, flag)) << flag;
    EXPECT_TRUE(Has(arguments, "--accept=pipe,name=" + folder.pipeName() + ";urp;StarOffice.ComponentContext"));
    EXPECT_TRUE(Has(arguments, "-env:UserInstallation=" + OfficeWorkFolder::FileUrl(folder.profile())));
    const std::vector<std::string> environment = folder.Environment();
    EXPECT_TRUE(Has(environment, "TMPDIR=" + folder.temp().string()));
    EXPECT_TRUE(Has(environment, "HOME=" + folder.home().string()));
    EXPECT_EQ(std::count_if(environment.begin(), environment.end(),
                            [](const std::string& e) { return e.rfind("TMPDIR=", 0) == 0; }),
              1);
}

TEST(OfficeWorkFolderTest, FileUrlsEncodeWhatAUrlCannotHoldPlainly) {
    EXPECT_EQ(OfficeWorkFolder::FileUrl("/tmp/a b/\xC3\x9C;x%#.htm"), "file:///tmp/a%20b/%C3%9C%3Bx%25%23.htm");
}

TEST(OfficeWorkFolderTest, TheSingleInstancePipeIsNamedAsTheOfficeNamesIt) {
    // Read off a running office started on that profile.
    EXPECT_EQ(OfficeWorkFolder::SingleInstancePipeName("file:///tmp/exp/prof"),
              "SingleOfficeIPC_45cfecfc1951701d7297989f98269bb7");
}

// A socket file as the office leaves one for a pipe when it is killed.
fs::path LeaveSocketFile(const std::string& pipeName) {
    const fs::path file = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipeName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << file;
    close(fd);
    return file;
}

// The folder of a run that died: made in a child process that ends without removing it, after
// emptying it when asked (a run killed while its office was being ended).
fs::path FolderOfADeadRun(const fs::path& tempFolder, bool emptied = false) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    const pid_t run = fork();
    if (run == 0) {
        const auto* folder = new OfficeWorkFolder(tempFolder);  // never removed: the run dies
        if (emptied) folder->Empty();
        const std::string name = folder->root().string();
        _exit(write(report[1], name.data(), name.size()) == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(report[1]);
    char name[4096] = {};
    EXPECT_GT(read(report[0], name, sizeof name - 1), 0);
    close(report[0]);
    waitpid(run, nullptr, 0);
    return name;
}

TEST(OfficeWorkFolderTest, TheFoldersAndPipesOfDeadRunsAreSweptAndEverythingElseStays) {
    test::ScopedTempDir run;
    const fs::path dead = FolderOfADeadRun(run.path());
    ASSERT_TRUE(fs::is_directory(dead));
    const fs::path pipes[] = {
        LeaveSocketFile(dead.filename().string()),
        LeaveSocketFile(OfficeWorkFolder::SingleInstancePipeName(OfficeWorkFolder::FileUrl(dead / "profile")))};
    OfficeWorkFolder living(run.path());
    // Not folders of a run: no lock inside, a plain file, a link to a run's folder.
    fs::create_directories(run.path() / "pw-office-notes");
    std::ofstream(run.path() / "pw-office-list") << "mine\n";
    test::ScopedTempDir elsewhere;
    const fs::path linked = FolderOfADeadRun(elsewhere.path());
    fs::create_directory_symlink(linked, run.path() / "pw-office-link");

    OfficeWorkFolder::RemoveLeftovers(run.path());

    EXPECT_FALSE(fs::exists(dead));
    for (const fs::path& pipe : pipes) EXPECT_FALSE(fs::exists(fs::symlink_status(pipe))) << pipe;
    EXPECT_TRUE(fs::is_directory(living.stage()));
    EXPECT_TRUE(fs::is_directory(run.path() / "pw-office-notes"));
    EXPECT_TRUE(fs::exists(run.path() / "pw-office-list"));
    EXPECT_TRUE(fs::is_directory(linked / "stage"));
    for (const fs::path& pipe : pipes) fs::remove(pipe);
}

TEST(OfficeWorkFolderTest, AnEmptiedFolderStaysARunsFolderUntilItGoes) {
    test::ScopedTempDir run;
    OfficeWorkFolder living(run.path());
    fs::create_directories(living.profile() / "user" / "config");
    living.Empty();
    for (const fs::path& gone : {living.profile(), living.temp(), living.home(), living.stage()})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    const fs::path dead = FolderOfADeadRun(run.path(), true);

    OfficeWorkFolder::RemoveLeftovers(run.path());

    EXPECT_TRUE(fs::is_directory(living.root()));
    EXPECT_FALSE(fs::exists(dead));
}

TEST(OfficeWorkFolderTest, TheOfficesPipeIsNamedAfterTheFolderAndThisProcess) {
    test::ScopedTempDir run;
    OfficeWorkFolder folder(run.path());
    EXPECT_EQ(folder.pipeName(), folder.root().filename().string());
    EXPECT_EQ(folder.pipeName().rfind("pw-office-" + std::to_string(getpid()) + "-", 0), 0u) << folder.pipeName();
}

TEST(OfficeWorkFolderTest, AFolderThatCannotBeMadeRaises) {
    test::ScopedTempDir run;
    EXPECT_THROW(OfficeWorkFolder(run.path() / "missing"), fs::filesystem_error);
}

}  // namespace
}  // namespace pw::office
