#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

#include "platform/com/Activation.h"
#include "platform/forms/FormsRuntime.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/SpaceMarker.h"
#include "tests/support/TestPdfs.h"
#include "tools/sheafbinder/OutlookForwarder.h"
#include "tools/sheafbinder/SheafBinder.h"

extern char** environ;

namespace pw::sheafbinder {
namespace {

namespace fs = std::filesystem;

// The mails shown so far: the .eml files in the profile's Displayed folder.
std::vector<fs::path> DisplayedMails(const fs::path& profile) {
    std::vector<fs::path> mails;
    if (!fs::exists(profile / "Displayed")) return mails;
    for (const auto& entry : fs::directory_iterator(profile / "Displayed"))
        if (entry.path().extension() == ".eml") mails.push_back(entry.path());
    return mails;
}

// The attachments of the one mail shown, name and bytes, read back with GMime.
std::vector<std::pair<std::string, std::string>> AttachmentsOfTheOneMail(const fs::path& profile) {
    const auto mails = DisplayedMails(profile);
    if (mails.size() != 1) {
        ADD_FAILURE() << mails.size() << " mails were shown";
        return {};
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& attachment : test::ReadEmlFile(mails[0]).attachments) files.emplace_back(attachment.fileName, attachment.bytes);
    return files;
}

std::string Line(const std::vector<fs::path>& list, const fs::path& target, const std::string& flags,
                 const std::optional<fs::path>& item) {
    std::string line;
    for (const auto& entry : list) line += (line.empty() ? "" : "\r\n") + test::EncodeSpaces(entry);
    line += " " + test::EncodeSpaces(target) + " " + flags;
    if (item) line += " " + test::EncodeSpaces(*item);
    return line;
}

class OutlookForwarderTest : public testing::Test {
protected:
    OutlookForwarderTest() {
        fs::create_directories(folder);
        fs::create_directories(profile);
        fs::create_directories(privateFolder);
    }

    fs::path Pdf(const std::string& name, int pages) {
        test::MakePdf(folder / name, pages, fs::path(name).stem().string());
        return folder / name;
    }

    int Merge(const std::string& line) {
        outlook::SimOutlookOptions options;
        options.profile = profile;
        OutlookForwarder forwarder{options, forms, activation};
        return sheafbinder::Run({line}, &forwarder, err, privateFolder.string());
    }

    test::ScopedTempDir temp;
    fs::path folder = temp.path() / "My Files";
    fs::path profile = temp.path() / "profile";
    // Where the target's lock is kept.
    fs::path privateFolder = temp.path() / "private";
    test::ScriptedResponder responder;
    test::ManualClock clock;
    forms::FormsRuntime forms{responder, clock, "SheafBinder"};
    com::Activation activation;
    std::ostringstream err;
};

TEST_F(OutlookForwarderTest, MergedAttachmentsGoToTheMailAfterTheItemPdf) {
    const auto a = Pdf("a.pdf", 1), b = Pdf("b b.pdf", 2), item = Pdf("Mail.pdf", 1);
    const auto target = folder / "Mail_AttachmentsMerged.pdf";

    ASSERT_EQ(Merge(Line({a, b}, target, "-1 0 0", item)), kExitSuccess) << err.str();

    const auto files = AttachmentsOfTheOneMail(profile);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], std::make_pair(std::string("Mail.pdf"), test::ReadBytes(item)));
    EXPECT_EQ(files[1].first, "Mail_AttachmentsMerged.pdf");
    EXPECT_EQ(files[1].second, test::ReadBytes(target));
    EXPECT_EQ(test::PageLabels(target), test::LabelsOf({{"a", 1}, {"b b", 2}}));
    // The files stay where they are: the mail holds copies of their bytes.
    EXPECT_TRUE(fs::exists(item));
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(OutlookForwarderTest, AnAppendedItemPdfGoesToTheMailAlone) {
    const auto a = Pdf("a.pdf", 2), item = Pdf("Mail.pdf", 1);

    ASSERT_EQ(Merge(Line({a}, item, "-1 1 0", fs::path())), kExitSuccess) << err.str();

    const auto files = AttachmentsOfTheOneMail(profile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "Mail.pdf");
    EXPECT_EQ(files[0].second, test::ReadBytes(item));
    EXPECT_EQ(test::PageLabels(item), test::LabelsOf({{"Mail", 1}, {"a", 2}}));
}

TEST_F(OutlookForwarderTest, AMergeJobSendsItsTarget) {
    const auto d1 = Pdf("Doc1.pdf", 1), d2 = Pdf("Doc2.pdf", 1);
    const auto target = folder / "MergedDocuments2_500.pdf";

    ASSERT_EQ(Merge(Line({d1, d2}, target, "-1 0 0", std::nullopt)), kExitSuccess) << err.str();

    const auto files = AttachmentsOfTheOneMail(profile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "MergedDocuments2_500.pdf");
    EXPECT_EQ(test::PageLabels(target), test::LabelsOf({{"Doc1", 1}, {"Doc2", 1}}));
}

TEST_F(OutlookForwarderTest, NoMailIsComposedWhenNotForwarding) {
    ASSERT_EQ(Merge(Line({Pdf("a.pdf", 1)}, folder / "t.pdf", "0 0 0", std::nullopt)), kExitSuccess) << err.str();
    EXPECT_TRUE(DisplayedMails(profile).empty());
}

TEST_F(OutlookForwarderTest, AnItemPdfThatIsGoneLeavesTheMergeAndShowsNoMail) {
    const auto a = Pdf("a.pdf", 1), b = Pdf("b.pdf", 1);
    const auto target = folder / "Mail_AttachmentsMerged.pdf";

    EXPECT_EQ(Merge(Line({a, b}, target, "-1 0 0", folder / "Gone.pdf")), kExitWarnings);

    EXPECT_EQ(test::PageLabels(target), test::LabelsOf({{"a", 1}, {"b", 1}}));
    EXPECT_TRUE(DisplayedMails(profile).empty());
    EXPECT_NE(err.str().find("SheafBinder: cannot forward"), std::string::npos) << err.str();
}

// The built program, started as the processing executable starts it, composes the mail in the
// profile that PARCHWISE_PROFILE names.
TEST_F(OutlookForwarderTest, TheProgramComposesTheMailInTheUsersProfile) {
    const auto a = Pdf("a.pdf", 1), b = Pdf("b.pdf", 1), item = Pdf("My Mail.pdf", 1);
    const auto target = folder / "My Mail_AttachmentsMerged.pdf";
    const std::string line = Line({a, b}, target, "-1 0 0", item);

    // Its private temporary folder goes into the test's folder too.
    std::vector<std::string> env{"PARCHWISE_PROFILE=" + profile.string(), "TMPDIR=" + temp.path().string()};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("PARCHWISE_PROFILE=", 0) != 0 && std::string_view(*e).rfind("TMPDIR=", 0) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{PW_SHEAFBINDER};
    for (std::size_t start = 0;;) {
        const std::size_t space = line.find(' ', start);
        args.push_back(line.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path errFile = temp.path() / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitSuccess) << test::ReadBytes(errFile);

    const auto files = AttachmentsOfTheOneMail(profile);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "My Mail.pdf");
    EXPECT_EQ(files[1].first, "My Mail_AttachmentsMerged.pdf");
    EXPECT_EQ(files[1].second, test::ReadBytes(target));
}

}  // namespace
}  // namespace pw::sheafbinder
