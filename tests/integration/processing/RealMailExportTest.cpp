// Real mail exported through the add-in's engine and the real processing executable to PDF, and
// read back as its reader sees it: the text, the glyphs drawn, nothing cut at the right edge, the
// pictures, the item's kind, the attachments saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/CommandEntryPoints.h"
#include "platform/com/Activation.h"
#include "platform/core/Clock.h"
#include "platform/core/Identity.h"
#include "platform/files/TempPath.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/launcher/LinuxLauncher.h"
#include "platform/outlook/SimOutlook.h"
#include "platform/registry/FileRegistry.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "platform/scripting/ScriptingClasses.h"
#include "platform/xml/XmlClasses.h"
#include "shared/Settings.h"
#include "shared/SharedObjects.h"
#include "tests/integration/office/OfficeTestSupport.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/integration/support/ProcessTable.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ReaderZone.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedResponder.h"

namespace pw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";
// How long a run through the real office may take on a loaded machine.
constexpr auto kRunLimit = 180s;

fs::path Made(fs::path folder) {
    fs::create_directories(folder);
    return folder;
}

fs::path FixtureFile(const std::string& name) { return fs::path(PW_TEST_DATA) / "items" / name; }

struct MailCase {
    std::string name;
    std::string fixture;
    std::string subject;
    std::string messageClass;
    std::vector<std::string> shown;     // in the PDF's text
    std::vector<std::string> notShown;
    int pictures;
    std::vector<std::string> saved;     // attachments saved beside the PDF, with the bytes the mail holds
    std::vector<std::string> converted;  // the PDFs the attachments became
    // Lines of the page starting with these words hold their first colon in one column.
    std::vector<std::string> aligned = {};
    std::string font = {};  // the page uses a font whose name holds this
    // Words of the first page (or their start) drawn in ink, not only present in the text layer.
    std::vector<std::string> drawn = {};
    bool withinMargins = false;  // no word, rule or picture reaches into the right margin
};

void PrintTo(const MailCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The column of the first colon on the line of the page's text that starts with `word`; npos
// when no line does.
std::size_t ColonColumn(const std::string& layout, const std::string& word) {
    std::size_t start = 0;
    while (start < layout.size()) {
        auto end = layout.find('\n', start);
        if (end == std::string::npos) end = layout.size();
        const std::string line = layout.substr(start, end - start);
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, word.size(), word) == 0) return line.find(':');
        start = end + 1;
    }
    return std::string::npos;
}

// The add-in as its composition root wires it, with a scripted user who saves attachments and
// leaves inline pictures out; the executable and the merger are the real programs of the build.
class RealMailExportTest : public testing::TestWithParam<MailCase> {
protected:
    RealMailExportTest() {
        test::PutFixtureItem(profile, kInbox, GetParam().fixture);
        scripting::RegisterScriptingClasses(activation, launcher, files::TemporaryFolderFromEnvironment());
        xml::RegisterXmlClasses(activation);
        safemapi::RegisterSimSafeMapi(activation);
        so.programLauncher = launcher;
        so.ownFolder = fs::path(PW_QLXPARCHWISE).parent_path().string();
        so.registry = registry::MakeFileRegistry(profile);
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->ReadSettings();
        so.objSettings->intSaveAttachments = 1;
        so.objSettings->intExcludeInlineImages = 1;
        so.objSettings->WriteSettings();

        outlook::SimOutlookOptions options;
        options.profile = profile;
        outlook = std::make_unique<outlook::SimOutlook>(outlook::MakeSimOutlook(options, forms, outlookActivation));
        so.objOutlookApp = outlook->Application();
        so.objNameSpace = so.objOutlookApp->GetNamespace("MAPI");
        item = test::FindItem(*so.objOutlookApp, kInbox, GetParam().subject);
        outlook->Select({item});
    }

    ~RealMailExportTest() override {
        test::Eventually([this] { return RunEnded(); }, 60s);
    }

    // The processes of a run name the temporary folder on their command lines.
    bool RunEnded() const { return test::ProcessesMentioning(tmp.string()).empty(); }

    // Exports the selected item as PDF under its subject and waits for the executable to finish.
    fs::path Export() {
        const fs::path pdf = out / (GetParam().name + ".pdf");
        responder.chooseFile(pdf.string());
        subSaveToFile(so, 17);
        EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;
        EXPECT_TRUE(test::Eventually([&] { return RunEnded(); }, kRunLimit));
        return pdf;
    }

    test::ScopedTempDir work;
    fs::path tmp = Made(work.path() / "tmp");
    fs::path home = Made(work.path() / "home");
    fs::path profile = Made(work.path() / "profile");
    fs::path out = Made(work.path() / "My Documents");
    test::ScopedEnv tmpdir{"TMPDIR", tmp}, homeDir{"HOME", home}, profileDir{"PARCHWISE_PROFILE", profile};
    // Outlook shows times on the reader's clock: the reader is in Berlin.
    test::ScopedEnv zone{"TZ", test::kBerlinZone};

    test::ScriptedResponder responder;
    std::unique_ptr<Clock> clock = MakeSystemClock();
    forms::FormsRuntime forms{responder, *clock, AddInIdentity().shortTitle};
    com::Activation activation;
    com::Activation outlookActivation;
    std::shared_ptr<launcher::Launcher> launcher = launcher::MakeLinuxLauncher();
    SharedObjects so{AddInIdentity(), forms, activation};
    std::unique_ptr<outlook::SimOutlook> outlook;
    std::shared_ptr<outlook::Item> item;
};

TEST_P(RealMailExportTest, ThePdfShowsWhatTheMailHolds) {
    EXPECT_EQ(item->MessageClass(), GetParam().messageClass);
    const fs::path pdf = Export();
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = test::PdfText(pdf);
    for (const auto& shown : GetParam().shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    for (const auto& absent : GetParam().notShown) EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
    EXPECT_EQ(test::PdfImageCount(pdf), GetParam().pictures) << test::PdfImageListing(pdf);
    if (!GetParam().aligned.empty()) {
        // As a reader sees the page: columns laid out by where the words stand.
        const std::string layout = test::RunTool("pdftotext", {"-layout", pdf.string(), "-"}).output;
        const std::size_t column = ColonColumn(layout, GetParam().aligned.front());
        EXPECT_NE(column, std::string::npos) << layout;
        for (const auto& word : GetParam().aligned) EXPECT_EQ(ColonColumn(layout, word), column) << word << "\n" << layout;
    }
    if (!GetParam().font.empty()) {
        const std::string fonts = test::PdfFontListing(pdf);
        EXPECT_NE(fonts.find(GetParam().font), std::string::npos) << fonts;
    }
    const std::vector<test::PdfWord> words = test::PdfWords(pdf);
    for (const auto& start : GetParam().drawn) {
        const auto word = std::find_if(words.begin(), words.end(),
                                       [&](const test::PdfWord& w) { return w.text.starts_with(start); });
        ASSERT_NE(word, words.end()) << start << " not in\n" << text;
        EXPECT_GT(test::PdfInkIn(pdf, word->xMin, word->yMin, word->xMax, word->yMax), 10) << start << " is not drawn";
    }
    if (GetParam().withinMargins) {
        const test::PdfPage page = test::PdfPageSize(pdf);
        const double edge = page.width - test::kImportedPageRightMargin;
        for (const test::PdfWord& word : words) EXPECT_LE(word.xMax, edge + 0.5) << word.text;
        EXPECT_EQ(test::PdfInkIn(pdf, edge + 1, 0, page.width, page.height), 0);
    }

    const fs::path attachments = out / (GetParam().name + "_Attachments");
    const auto saved = FilesIn(attachments);
    EXPECT_EQ(saved, GetParam().saved);
    for (const auto& attachment : test::ReadEmlFile(FixtureFile(GetParam().fixture)).attachments) {
        if (std::find(saved.begin(), saved.end(), attachment.fileName) == saved.end()) continue;
        EXPECT_TRUE(test::ReadText(attachments / attachment.fileName) == attachment.bytes) << attachment.fileName;
    }
    // Attachments the body does not show are converted like any other.
    const fs::path converted = out / (GetParam().name + "_Attachments_PDF");
    EXPECT_EQ(FilesIn(converted), GetParam().converted);
    for (const auto& name : GetParam().converted) EXPECT_GE(test::PdfPageCount(converted / name), 1) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Mails, RealMailExportTest,
    testing::Values(
        MailCase{"PhonePhoto", "Photo from the site.eml", "Photo from the site", "IPM.Note",
                 {"first the photo:", "Then we have more text about the cracks.", "-- sent from my phone."}, {}, 1,
                 {}, {}},
        MailCase{"Invitation", "Invitation.eml", "Budget review", "IPM.Schedule.Meeting.Request",
                 {"When:", "Tuesday, November 14, 2023 10:00 AM", "Where:", "Room 2.14, north wing",
                  "before the board meeting."},
                 {"BEGIN:VCALENDAR"}, 0, {"invite.ics"}, {}},
        MailCase{"PineAttachments", "Files from the archive.eml", "Files from the archive", "IPM.Note",
                 {"the notes and the scanned label are attached."}, {}, 0, {"label.jpg", "notes.txt"},
                 {"label.pdf", "notes.pdf"}},
        MailCase{"RawByteName", "Greetings from Munich.eml", "Grüße aus München", "IPM.Note",
                 {"Heinz Müller", "Jürgen Weiß", "Grüße aus München", "für München"}, {"Ã"}, 0, {}, {}},
        MailCase{"OrderSummary", "Order confirmation.eml", "Bevestiging van uw bestelling 10482", "IPM.Note",
                 {"Besteldatum", "01/10/2013", "€ 26,40"}, {}, 0, {}, {},
                 {"Bestelnummer", "Besteldatum", "Betaalmethode", "Subtotaal", "Verzendkosten", "Totaal"}, "Mono"},
        // A newsletter's table of 1100 pixels, in the HTML half of a text and HTML pair.
        MailCase{"WideNewsletter", "Sailings this week.eml", "Sailings this week", "IPM.Note",
                 {"this week’s sailings", "Cargo accepted", "Space", "Available", "Unsubscribe"},
                 {"Lark - Mon"}, 0, {}, {}, {}, {}, {}, true},
        // Sent as Japanese mail programs send: ISO-2022-JP in the body and in the encoded words.
        MailCase{"Japanese", "Meeting minutes.eml", "会議の議事録（１１月９日）", "IPM.Note",
                 {"田中 一郎", "会議の議事録（１１月９日）", "先日の会議の議事録をお送りします"}, {}, 0, {}, {},
                 {}, "CJK", {"先日の会議"}},
        MailCase{"Emoji", "Party tonight.eml", "Party tonight 🎉", "IPM.Note",
                 {"Party tonight 🎉", "launch tonight 🎉 at 7", "See you! 👍"}, {}, 0, {}, {},
                 {}, "Symbola", {"🎉", "👍"}}),
    [](const testing::TestParamInfo<MailCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pw
