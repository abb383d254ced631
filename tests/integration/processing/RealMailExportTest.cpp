// Real mail exported through the add-in's engine and the real processing executable to PDF, and
// read back as its reader sees it: the text, the glyphs drawn, nothing cut at the right edge, the
// pictures, the item's kind, the attachments saved.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/CommandEntryPoints.h"
#include "platform/outlook/SimOutlook.h"
#include "shared/Settings.h"
#include "tests/integration/support/AddInBed.h"
#include "tests/integration/support/Eventually.h"
#include "tests/integration/support/OfficeTestSupport.h"
#include "tests/integration/support/PdfReadBack.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmlFile.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ReaderZone.h"
#include "tests/support/ScopedEnv.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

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
    // Lines of the mail's text that each stand on one line of the page (of the document: in the
    // font named by `font`, at 10 points).
    std::vector<std::string> wholeLines = {};
    std::int16_t paperSize = 0;  // Word's code; 0 for the settings' own
    int format = 17;             // Word's save format: PDF, or 16 for DOCX
};

void PrintTo(const MailCase& c, std::ostream* os) { *os << c.name; }

// The lines of "Second maintenance release.eml" wider than 70 columns.
const std::vector<std::string> kLongLines = {
    "the second maintenance release of the ledger tools is out. It fixes the",
    "import of bank statements that carry more than one currency, and it brings",
    "back the old report layout for those who asked for it on the list last month.",
    "  * Statements with mixed currencies are split into one account per currency",
    "    instead of being refused with \"unknown currency\" at the first foreign line.",
    "  * The monthly report prints its totals in the column of the account again.",
    "  * Dates written as 2023-11-09T14:00 are read, not only 2023-11-09 14:00.",
    "Packages for the usual distributions follow within the week. Thanks to all",
    "who tested the release candidates and sent their statements to the tracker."};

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

// Runs of blanks, no-break spaces among them, as one space: how text reads whatever its spacing.
std::string OneSpaced(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool noBreak = text.compare(i, 2, "\xC2\xA0") == 0;
        if (noBreak || text[i] == ' ') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            i += noBreak ? 1 : 0;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether one line of the page's text holds the whole line.
bool OnOneLine(const std::string& layout, const std::string& line) {
    std::size_t start = 0;
    while (start < layout.size()) {
        auto end = layout.find('\n', start);
        if (end == std::string::npos) end = layout.size();
        if (OneSpaced(layout.substr(start, end - start)).find(OneSpaced(line)) != std::string::npos) return true;
        start = end + 1;
    }
    return false;
}

// Outlook shows times on the reader's clock: the reader is in Berlin, from before the add-in starts.
struct ReaderInBerlin {
    test::ScopedEnv zone{"TZ", test::kBerlinZone};
};

// The add-in made by its module, with a scripted user who saves attachments and leaves inline
// pictures out; the executable and the merger are the real programs of the build.
class RealMailExportTest : public testing::TestWithParam<MailCase>, protected ReaderInBerlin, protected test::AddInBed {
protected:
    RealMailExportTest() {
        test::PutFixtureItem(profile, kInbox, GetParam().fixture);
        so.objSettings->intSaveAttachments = 1;
        so.objSettings->intExcludeInlineImages = 1;
        if (GetParam().paperSize != 0) so.objSettings->intPaperSize = GetParam().paperSize;
        so.objSettings->WriteSettings();
        StartOutlook();
        item = test::FindItem(*so.objOutlookApp, kInbox, GetParam().subject);
        outlook->Select({item});
    }

    // Exports the selected item in the case's format under its name and waits for the executable
    // to finish.
    fs::path Export() {
        const fs::path document = out / (GetParam().name + (GetParam().format == 16 ? ".docx" : ".pdf"));
        responder.chooseFile(document.string());
        subSaveToFile(so, static_cast<std::int16_t>(GetParam().format));
        EXPECT_TRUE(responder.boxes.empty()) << responder.boxes.front().prompt;
        EXPECT_TRUE(test::Eventually([&] { return RunEnded(); }, test::kRunLimit));
        return document;
    }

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
    if (!GetParam().wholeLines.empty()) {
        const std::string layout = test::RunTool("pdftotext", {"-layout", pdf.string(), "-"}).output;
        for (const auto& line : GetParam().wholeLines) EXPECT_TRUE(OnOneLine(layout, line)) << line << "\n" << layout;
    }
    if (!GetParam().font.empty()) {
        const std::string fonts = test::PdfFontListing(pdf);
        EXPECT_NE(fonts.find(GetParam().font), std::string::npos) << fonts;
    }
    // No page is left blank.
    const std::vector<test::PdfPage> pages = test::PdfPageSizes(pdf);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_GT(test::PdfInkIn(pdf, 0, 0, pages[i].width, pages[i].height, static_cast<int>(i) + 1), 0)
            << "page " << i + 1 << " of " << pages.size() << " is blank";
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
    for (const auto& attachment :
         saved.empty() ? std::vector<test::EmlAttachment>{} : test::ReadEmlFile(FixtureFile(GetParam().fixture)).attachments) {
        if (std::find(saved.begin(), saved.end(), attachment.fileName) == saved.end()) continue;
        EXPECT_TRUE(test::ReadText(attachments / attachment.fileName) == attachment.bytes) << attachment.fileName;
    }
    // Attachments the body does not show are converted like any other.
    const fs::path converted = out / (GetParam().name + "_Attachments_PDF");
    EXPECT_EQ(FilesIn(converted), GetParam().converted);
    for (const auto& name : GetParam().converted) EXPECT_GE(test::PdfPageCount(converted / name), 1) << name;
}

// The same export as a document for Word.
class RealMailDocxExportTest : public RealMailExportTest {};

// The document as Word reads it: the text, and each line of the mail's plain text in one font that
// Word knows by its name, at 10 points.
TEST_P(RealMailDocxExportTest, TheDocumentNamesItsFontsAsWordKnowsThem) {
    const fs::path docx = Export();
    ASSERT_TRUE(fs::exists(docx));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(test::ZipMember(docx, "word/document.xml").c_str()));
    const pugi::xpath_node_set texts = document.select_nodes("//w:t");
    std::string text;
    for (const auto& node : texts) text += OneSpaced(node.node().text().get()) + "\n";
    for (const auto& shown : GetParam().shown) EXPECT_NE(text.find(OneSpaced(shown)), std::string::npos) << shown << " not in\n" << text;
    for (const auto& line : GetParam().wholeLines) {
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const pugi::xpath_node& t) {
            return OneSpaced(t.node().text().get()).find(OneSpaced(line)) != std::string::npos;
        });
        ASSERT_TRUE(found != texts.end()) << line << " not in\n" << text;
        const pugi::xml_node format = found->node().parent().child("w:rPr");
        EXPECT_EQ(std::string(format.child("w:rFonts").attribute("w:ascii").value()), GetParam().font) << line;
        EXPECT_EQ(std::string(format.child("w:sz").attribute("w:val").value()), "20") << line;
    }
    pugi::xml_document fonts;
    ASSERT_TRUE(fonts.load_string(test::ZipMember(docx, "word/fontTable.xml").c_str()));
    for (const auto& font : fonts.select_nodes("//w:font")) {
        const std::string name = font.node().attribute("w:name").value();
        EXPECT_EQ(name.find_first_of(";,"), std::string::npos) << name;
    }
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
                 {}, "Symbola", {"🎉", "👍"}},
        // From a web calendar: a page that tells browsers how to show it, and the event's data in
        // meta elements of the body.
        MailCase{"WebCalendarInvitation", "Team offsite.eml",
                 "Invitation: Team offsite @ Tue May 14, 2024 9am - 5pm (CEST) (anna.berg@example.org)",
                 "IPM.Schedule.Meeting.Request",
                 {"Where:", "Boathouse, Lakeside Road 4", "Team offsite", "plan the second half of the year.",
                  "You are receiving this email because you are an attendee of the event."},
                 {"meta", "X-UA-Compatible", "BEGIN:VCALENDAR"}, 0, {"invite.ics"}, {}},
        // A newsletter whose poster of 580 by 997 pixels is taller than a Letter page's text area,
        // with five pictures and the footer after it.
        MailCase{"TallPoster", "Autumn programme.eml", "Autumn programme at the arts centre", "IPM.Note",
                 {"Our autumn programme starts in October", "You receive this newsletter as a member"}, {}, 6, {},
                 {}},
        // An online shop's notice in windows-1251 whose tables end at the foot of the first page.
        MailCase{"RussianOrderNotice", "Order accepted.eml", "Ваш заказ № 4815 принят", "IPM.Note",
                 {"Домашний уют", "Здравствуйте, Иван Петрович!", "Итого к оплате:",
                  "Вы получили это письмо, потому что оформили заказ"},
                 {}, 0, {}, {}},
        // Subject and sender in base64 words that each end in their own padding.
        MailCase{"SplitEncodedWords", "Survey waiting.eml", "OpinionPanel.example:  You have a survey waiting!  48213377",
                 "IPM.Note",
                 {"OpinionPanel Team", "OpinionPanel.example: You have a survey waiting! 48213377", "Take the survey"},
                 {}, 0, {}, {}},
        // GB2312 words split in every header and in the attachment's name; the signature picture is
        // shown, the archive (which no office converts) is named in the header.
        MailCase{"ChineseWords", "Weekly report in Chinese.eml", "本周工作报告", "IPM.Note",
                 {"王小明", "李雷; Anna Berg", "本周工作报告", "季度报表见附件", "Attachments:", "季度报表.zip"},
                 {"signature.png"}, 1, {"季度报表.zip"}, {}, {}, "CJK", {"本周工作报告"}},
        // Raw Big5 in the headers, as the body declares it.
        MailCase{"RawBig5Headers", "Meeting notice in Big5.eml", "會議通知 11/17", "IPM.Note",
                 {"陳大文", "會議通知 11/17", "本週五下午兩點在三樓會議室開會"}, {"Ä", "³"}, 0, {}, {}, {}, "CJK",
                 {"會議通知"}},
        // Labelled "koi8_r", as the Encoding Standard's table knows it: the encoded words of the
        // headers and both versions of the body.
        MailCase{"Koi8RLabels", "Seminar programme in KOI8-R.eml", "Программа семинара 14 марта", "IPM.Note",
                 {"Ольга Смирнова", "Иван Петров", "Программа семинара 14 марта", "Здравствуйте, Иван!",
                  "Высылаю программу семинара", "Время", "Событие", "Открытие семинара", "Новые тарифы", "Обед",
                  "С уважением,"},
                 {"\xC3\xB0", "\xC3\x90", "koi8"}, 0, {}, {}, {}, {}, {"Программа", "Здравствуйте"}},
        // A mail to twenty people: each label of the header block stands on one line with its colon.
        MailCase{"TwentyRecipients", "Spring meeting of the regional offices.eml",
                 "Spring meeting of the regional offices", "IPM.Note",
                 {"Anna Berg", "Jürgen Weiß", "Pieter de Vries", "Dana Whitfield",
                  "the spring meeting of the regional offices"},
                 {}, 0, {}, {}, {}, {}, {}, false,
                 {"From: Carl Dane <carl.dane@example.com>", "Sent: Tuesday, March 5, 2024 4:42 PM",
                  "To: Anna Berg; Jürgen Weiß", "Cc: Dana Whitfield", "Subject: Spring meeting of the regional offices"}},
        MailCase{"UuencodedFiles", "Site visit notes.eml", "Site visit: notes and plan", "IPM.Note",
                 {"here are my notes from Tuesday", "Regards,", "Attachments:", "notes.txt; site-plan.png"},
                 {"begin 644", "M4VET92"}, 0, {"notes.txt", "site-plan.png"}, {"notes.pdf", "site-plan.pdf"}},
        // A mailing list's plain text, lines of up to 79 columns, on A4; the file starts with a
        // line of blanks, the sender's name is UTF-8 with a stray byte.
        MailCase{"PlainTextOf80Columns", "Second maintenance release.eml", "[ledger-announce] Second maintenance release",
                 "IPM.Note", {"María González", "Packages for the usual distributions"}, {"Ã"}, 0, {}, {}, {},
                 "Mono", {}, true, kLongLines, word::wdPaperA4},
        // Sent at 14:15 in New York, the meeting at 11:00 UTC: both on the reader's clock in Berlin.
        MailCase{"InvitationFromAnotherZone", "Packaging design review.eml",
                 "Invitation: Packaging design review @ Tue Oct 24, 2023 7am - 8am (EDT)",
                 "IPM.Schedule.Meeting.Request",
                 {"Thursday, October 19, 2023 8:15 PM", "When:", "Tuesday, October 24, 2023 1:00 PM", "2:00 PM",
                  "Video call", "Attachments: invite.ics"},
                 {"BEGIN:VCALENDAR", "7:00 AM"}, 0, {"invite.ics"}, {}}),
    ::pw::test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Documents, RealMailDocxExportTest,
    testing::Values(MailCase{"PlainTextOf80Columns", "Second maintenance release.eml",
                             "[ledger-announce] Second maintenance release", "IPM.Note",
                             {"María González", "Packages for the usual distributions"}, {}, 0, {}, {}, {},
                             "Courier New", {}, false, kLongLines, 0, 16}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw
