#include <glib.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/outlook/sim/SimErrors.h"
#include "tests/support/CaseName.h"
#include "tests/support/ItemStore.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedTmpfs.h"
#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPictureBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Decoded(const char* base64) {
    gsize size = 0;
    guchar* bytes = g_base64_decode(base64, &size);
    std::string text(reinterpret_cast<const char*>(bytes), size);
    g_free(bytes);
    return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SimOutlookSaveAsTest : public SimOutlookBed {
protected:
    static constexpr const char* kFolder = "Mailbox - Anna Berg/Inbox";

    std::shared_ptr<Item> Fixture(const std::string& file, const std::string& subject) {
        test::PutFixtureItem(profile.path(), kFolder, file);
        Start();
        return test::FindItem(*app, kFolder, subject);
    }

    fs::path Out(const std::string& name) {
        fs::create_directories(profile.path() / "out");
        return profile.path() / "out" / name;
    }
};

TEST_F(SimOutlookSaveAsTest, InlinePicturesGoBesideTheFileAndTheHeaderBlockComesFirst) {
    auto item = Fixture("Chart for Q3.eml", "Chart for Q3");
    const fs::path html = Out("12345.htm");
    item->SaveAs(html.string(), olHTML);

    const std::string text = ReadBytes(html);
    EXPECT_TRUE(Has(text, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">")) << text;
    EXPECT_FALSE(Has(text, "iso-8859-1")) << text;
    // The body was Latin-1 and is UTF-8 now.
    EXPECT_TRUE(Has(text, "die Größe")) << text;
    const auto header = text.find("<table class=\"ItemHeader\">");
    ASSERT_NE(header, std::string::npos) << text;
    EXPECT_LT(header, text.find("Hallo Anna"));
    EXPECT_TRUE(Has(text, "<b>From:</b></td><td>Dane, Carl &lt;carl.dane@example.com&gt;</td>")) << text;
    EXPECT_TRUE(Has(text, "<b>Sent:</b></td><td>Thursday, November 2, 2023 9:14 AM</td>")) << text;
    EXPECT_TRUE(Has(text, "<b>To:</b></td><td>Anna Berg</td>")) << text;
    EXPECT_TRUE(Has(text, "<b>Cc:</b></td><td>Sales</td>")) << text;
    EXPECT_TRUE(Has(text, "<b>Subject:</b></td><td>Chart for Q3</td>")) << text;

    EXPECT_TRUE(Has(text, "src=\"12345_files/image001.png\"")) << text;
    EXPECT_EQ(ReadBytes(Out("12345_files") / "image001.png"), Decoded(kPictureBase64));
    // A reference to no part of the item stays as it was; only the referenced picture is written.
    EXPECT_TRUE(Has(text, "src=\"cid:nothing@here\"")) << text;
    EXPECT_EQ(std::distance(fs::directory_iterator(Out("12345_files")), fs::directory_iterator()), 1);
}

TEST_F(SimOutlookSaveAsTest, ATextOnlyItemIsEscapedHeaderAndBody) {
    auto item = Fixture("Offer.eml", "Offer <b>50%</b> & more");
    const fs::path html = Out("offer.htm");
    item->SaveAs(html.string(), olHTML);

    const std::string text = ReadBytes(html);
    EXPECT_FALSE(Has(text, "<script>")) << text;
    EXPECT_FALSE(Has(text, "<b>50%")) << text;
    EXPECT_FALSE(Has(text, "<customer>")) << text;
    EXPECT_TRUE(Has(text, "<td>&lt;script&gt;alert(1)&lt;/script&gt; &lt;evil@example.net&gt;</td>")) << text;
    EXPECT_TRUE(Has(text, "<td>Berg &amp; Partner &lt;HQ&gt;</td>")) << text;
    EXPECT_TRUE(Has(text, "<td>Offer &lt;b&gt;50%&lt;/b&gt; &amp; more</td>")) << text;
    // Sent at 23:02 -0500, read in Berlin.
    EXPECT_TRUE(Has(text, "<b>Sent:</b></td><td>Saturday, November 4, 2023 5:02 AM</td>")) << text;
    // The two spaces that start a line keep their width.
    EXPECT_TRUE(Has(text, "Dear &lt;customer&gt;,<br>\u00a0\u00a0prices &amp; \"terms\" below.<br><br>Regards<br>")) << text;
    EXPECT_TRUE(Has(text, "charset=UTF-8")) << text;
    EXPECT_FALSE(fs::exists(Out("offer_files")));
}

TEST_F(SimOutlookSaveAsTest, AnAppointmentShowsItsOwnFields) {
    auto item = Fixture("Team meeting.eml", "Team meeting");
    const fs::path html = Out("meeting.htm");
    item->SaveAs(html.string(), olHTML);

    const std::string text = ReadBytes(html);
    EXPECT_TRUE(Has(text, "<tr><td valign=\"top\" nowrap><b>Subject:</b></td><td>Team meeting</td></tr>"
                          "<tr><td valign=\"top\" nowrap><b>Location:</b></td><td>Room 2 &lt;north&gt;</td></tr>"
                          "<tr><td valign=\"top\" nowrap><b>Start:</b></td><td>Monday, November 6, 2023 8:00 AM</td></tr>"
                          "<tr><td valign=\"top\" nowrap><b>End:</b></td><td>Monday, November 6, 2023 1:30 PM</td></tr>"
                          "<tr><td valign=\"top\" nowrap><b>Organizer:</b></td><td>Anna Berg</td></tr></table>"))
        << text;
    EXPECT_FALSE(Has(text, "Sent:")) << text;
    EXPECT_TRUE(Has(text, "Weekly team meeting.")) << text;
}

struct KindRowsCase {
    const char* name;
    std::string messageClass;
    std::string headers;
    std::string rows;  // the labels in order
};

void PrintTo(const KindRowsCase& c, std::ostream* os) { *os << test::Quoted(c.messageClass); }

class KindRowsTest : public SimOutlookSaveAsTest, public testing::WithParamInterface<KindRowsCase> {};

TEST_P(KindRowsTest, EachKindHasItsOwnHeaderBlock) {
    test::PutItem(profile.path(), kFolder, "item.eml", test::ItemText(GetParam().messageClass, "Item", GetParam().headers));
    Start();
    const fs::path html = Out("item.htm");
    test::FindItem(*app, kFolder, "Item")->SaveAs(html.string(), olHTML);
    const std::string text = ReadBytes(html);
    std::string labels;
    for (auto at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 1))
        labels += text.substr(at + 3, text.find("</b>", at) - at - 3);
    EXPECT_EQ(labels, GetParam().rows) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindRowsTest,
    testing::Values(KindRowsCase{"Mail", "IPM.Note", "", "From:Sent:To:Subject:"},
                    KindRowsCase{"Post", "IPM.Post", "", "From:Posted At:Posted To:Subject:"},
                    KindRowsCase{"MeetingRequest", "IPM.Schedule.Meeting.Request",
                                 "X-Parchwise-Start: Mon, 6 Nov 2023 08:00:00 +0100\nX-Parchwise-Location: Room 2\n",
                                 "From:Sent:To:Subject:When:Where:"},
                    KindRowsCase{"Task", "IPM.Task", "X-Parchwise-DueDate: Fri, 10 Nov 2023 00:00:00 +0100\n"
                                             "X-Parchwise-Status: In Progress\n",
                                 "Subject:Due Date:Status:"},
                    KindRowsCase{"JournalEntry", "IPM.Activity", "X-Parchwise-Type: Phone call\nX-Parchwise-Duration: 30 minutes\n",
                                 "Subject:Entry Type:Duration:"},
                    KindRowsCase{"Contact", "IPM.Contact", "X-Parchwise-FullName: Carl Dane\nX-Parchwise-CompanyName: Dane & Co\n",
                                 "Full Name:Company:"}),
                         ::pw::test::CaseName());

struct ZoneCase {
    std::string name;
    const char* zone;  // the reader's
    std::string sent;
    std::string when;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ReaderZoneTest : public SimOutlookSaveAsTest, public testing::WithParamInterface<ZoneCase> {};

// Sent from Moscow at 14:15, an invitation from New York to a meeting at 11:00 UTC: Outlook shows
// every time on the reader's clock.
TEST_P(ReaderZoneTest, TimesShowOnTheReadersClock) {
    const test::ScopedEnv zone("TZ", GetParam().zone);
    test::PutItem(profile.path(), kFolder, "invitation.eml",
                  "From: Olga Petrova <olga@example.ru>\nTo: Anna Berg <anna.berg@example.org>\n"
                  "Subject: Planning\nDate: Wed, 15 Nov 2023 14:15:00 +0300\nMIME-Version: 1.0\n"
                  "Content-Type: multipart/alternative; boundary=\"a\"\n\n"
                  "--a\nContent-Type: text/plain\n\nPlanning call.\n"
                  "--a\nContent-Type: text/calendar; method=REQUEST\n\nBEGIN:VCALENDAR\nMETHOD:REQUEST\n"
                  "BEGIN:VEVENT\nUID:9@example.org\nDTSTART:20231116T110000Z\nDTEND:20231116T113000Z\n"
                  "END:VEVENT\nEND:VCALENDAR\n--a--\n");
    Start();
    const fs::path html = Out("planning.htm");
    test::FindItem(*app, kFolder, "Planning")->SaveAs(html.string(), olHTML);
    const std::string text = ReadBytes(html);
    EXPECT_TRUE(Has(text, "<b>Sent:</b></td><td>" + GetParam().sent + "</td>")) << text;
    EXPECT_TRUE(Has(text, "<b>When:</b></td><td>" + GetParam().when + "</td>")) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ReaderZoneTest,
    testing::Values(ZoneCase{"Utc", "UTC0", "Wednesday, November 15, 2023 11:15 AM",
                             "Thursday, November 16, 2023 11:00 AM - Thursday, November 16, 2023 11:30 AM"},
                    ZoneCase{"Berlin", test::kBerlinZone, "Wednesday, November 15, 2023 12:15 PM",
                             "Thursday, November 16, 2023 12:00 PM - Thursday, November 16, 2023 12:30 PM"},
                    ZoneCase{"NewYork", test::kNewYorkZone, "Wednesday, November 15, 2023 6:15 AM",
                             "Thursday, November 16, 2023 6:00 AM - Thursday, November 16, 2023 6:30 AM"}),
    ::pw::test::CaseName());

struct AttachmentsRowCase {
    std::string name;
    std::vector<test::PartSpec> parts;
    std::string htmlBody;
    std::string row;  // the value of the "Attachments" row; empty for none
};

void PrintTo(const AttachmentsRowCase& c, std::ostream* os) { *os << c.name; }

class AttachmentsRowTest : public SimOutlookSaveAsTest, public testing::WithParamInterface<AttachmentsRowCase> {};

TEST_P(AttachmentsRowTest, TheHeaderBlockNamesTheAttachmentsAReaderSees) {
    test::PutItem(profile.path(), kFolder, "item.eml", test::MailWithParts("With files", GetParam().parts, GetParam().htmlBody));
    Start();
    const fs::path html = Out("files.htm");
    test::FindItem(*app, kFolder, "With files")->SaveAs(html.string(), olHTML);
    const std::string text = ReadBytes(html);
    const std::string subjectRow = "<tr><td valign=\"top\" nowrap><b>Subject:</b></td><td>With files</td></tr>";
    if (GetParam().row.empty()) {
        EXPECT_TRUE(Has(text, subjectRow + "</table>")) << text;
    } else {
        EXPECT_TRUE(Has(text, subjectRow + "<tr><td valign=\"top\" nowrap><b>Attachments:</b></td><td>" + GetParam().row +
                                  "</td></tr></table>"))
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AttachmentsRowTest,
    testing::Values(
        AttachmentsRowCase{"EachNameInOrder", {{"report.pdf", "%PDF"}, {"data & notes.zip", "PK"}}, "",
                           "report.pdf; data &amp; notes.zip"},
        // A picture the body shows and a hidden file are no attachments to the reader.
        AttachmentsRowCase{"NeitherShownInTheBodyNorHidden",
                           {{"logo.png", "png", "logo@x"}, {"report.pdf", "%PDF"}, {"winmail.dat", "x", "", true}},
                           "<p><img src=\"cid:logo@x\"></p>", "report.pdf"},
        // A content id the body does not use leaves the file an attachment.
        AttachmentsRowCase{"AContentIdTheBodyDoesNotUse", {{"scan.jpg", "jpg", "scan@x"}}, "<p>Scan attached.</p>",
                           "scan.jpg"},
        AttachmentsRowCase{"OnlyHiddenAndInline", {{"logo.png", "png", "logo@x"}, {"winmail.dat", "x", "", true}},
                           "<p><img src=\"cid:logo@x\"></p>", ""}),
    ::pw::test::CaseName());

TEST_F(SimOutlookSaveAsTest, AMeetingRequestListsItsFilesButNotItsCalendar) {
    test::PutItem(profile.path(), kFolder, "request.eml",
                  "From: Carl Dane <carl.dane@example.com>\nTo: Anna Berg <anna.berg@example.org>\n"
                  "Subject: Review\nDate: Thu, 9 Nov 2023 13:03:09 +0000\nMIME-Version: 1.0\n"
                  "Content-Type: multipart/mixed; boundary=\"m\"\n\n"
                  "--m\nContent-Type: multipart/alternative; boundary=\"a\"\n\n"
                  "--a\nContent-Type: text/plain\n\nThe agenda is attached.\n"
                  "--a\nContent-Type: text/calendar; method=REQUEST\n\nBEGIN:VCALENDAR\nMETHOD:REQUEST\n"
                  "BEGIN:VEVENT\nUID:5@example.org\nDTSTART:20231116T110000Z\nEND:VEVENT\nEND:VCALENDAR\n--a--\n"
                  "--m\nContent-Type: application/pdf; name=\"agenda.pdf\"\nContent-Disposition: attachment\n\n%PDF\n"
                  "--m--\n");
    Start();
    auto item = test::FindItem(*app, kFolder, "Review");
    EXPECT_EQ(item->MessageClass(), "IPM.Schedule.Meeting.Request");
    const fs::path html = Out("review.htm");
    item->SaveAs(html.string(), olHTML);
    const std::string text = ReadBytes(html);
    EXPECT_TRUE(Has(text, "<b>When:</b>")) << text;
    EXPECT_TRUE(Has(text, "<b>Attachments:</b></td><td>agenda.pdf</td></tr></table>")) << text;
}

TEST_F(SimOutlookSaveAsTest, HtmlThatDeclaresItsOwnCharsetIsReadByItAndWrittenAsUtf8) {
    test::PutItem(profile.path(), kFolder, "legacy.eml",
                  "Subject: Legacy\nMIME-Version: 1.0\nContent-Type: text/html\nContent-Transfer-Encoding: 8bit\n\n"
                  "<html><head><meta charset=\"windows-1252\"></head><body><p>Gr\xfc\xdf" "e \x80</p></body></html>\n");
    Start();
    const fs::path html = Out("legacy.htm");
    test::FindItem(*app, kFolder, "Legacy")->SaveAs(html.string(), olHTML);
    const std::string text = ReadBytes(html);
    EXPECT_TRUE(Has(text, "<p>Grüße €</p>")) << text;
    EXPECT_FALSE(Has(text, "windows-1252")) << text;
    EXPECT_TRUE(Has(text, "charset=UTF-8")) << text;
}

// Each paragraph's font left open, as some mail programs write it: the page is read to its end
// however deep that nests, the picture at the end included.
TEST_F(SimOutlookSaveAsTest, APageNestedDeeperThanTheParserGoesIsSavedWhole) {
    std::string body = "<html><body><p>Hello list,";
    for (int i = 1; i <= 150; ++i) body += "<p><font face=\"Verdana\" size=\"2\">Paragraph " + std::to_string(i) + " of the thread.<br>";
    body += "<img src=\"cid:chart@example.org\"><p>Last words, after the chart.</body></html>";
    test::PutItem(profile.path(), kFolder, "deep.eml",
                  test::MailWithParts("Deep", {{"chart.png", Decoded(kPictureBase64), "chart@example.org"}}, body));
    Start();
    const fs::path html = Out("deep.htm");
    test::FindItem(*app, kFolder, "Deep")->SaveAs(html.string(), olHTML);

    const std::string text = ReadBytes(html);
    std::size_t last = text.find("Hello list,");
    ASSERT_NE(last, std::string::npos) << text;
    for (int i = 1; i <= 150; ++i) {
        const std::size_t at = text.find("Paragraph " + std::to_string(i) + " of the thread.<br>", last);
        ASSERT_NE(at, std::string::npos) << "paragraph " << i << " lost:\n" << text;
        last = at;
    }
    // The last paragraph still starts a line of its own.
    EXPECT_NE(text.find("<img src=\"deep_files/image001.png\"><br>Last words, after the chart.", last), std::string::npos)
        << text;
    EXPECT_EQ(ReadBytes(Out("deep_files") / "image001.png"), Decoded(kPictureBase64));
    // The body shows the picture: it is no attachment of the header block.
    EXPECT_FALSE(Has(text, "chart.png")) << text;
    // The paragraphs within reach keep their fonts.
    EXPECT_TRUE(Has(text, "<p><font face=\"Verdana\" size=\"2\">Paragraph 1 of the thread.<br><p><font")) << text;
}

TEST_F(SimOutlookSaveAsTest, SaveAsReplacesAFileAtThePath) {
    auto item = Fixture("Offer.eml", "Offer <b>50%</b> & more");
    const fs::path html = Out("taken.htm");
    std::ofstream(html) << "placeholder";
    item->SaveAs(html.string(), olHTML);
    EXPECT_TRUE(Has(ReadBytes(html), "Dear &lt;customer&gt;")) << ReadBytes(html);
}

TEST_F(SimOutlookSaveAsTest, ARefusedSaveWritesNothing) {
    auto item = Fixture("Chart for Q3.eml", "Chart for Q3");
    sim->FailNext("Item.SaveAs", Err(-2147467259, "The operation failed.", "Microsoft Outlook"));
    const fs::path html = Out("refused.htm");
    EXPECT_EQ(RaisedBy([&] { item->SaveAs(html.string(), olHTML); }).number(), -2147467259);
    EXPECT_FALSE(fs::exists(html));
    EXPECT_FALSE(fs::exists(Out("refused_files")));
    // Only the next call fails.
    item->SaveAs(html.string(), olHTML);
    EXPECT_TRUE(fs::exists(html));
}

TEST_F(SimOutlookSaveAsTest, OtherTypesAndMissingFoldersRaise) {
    auto item = Fixture("Offer.eml", "Offer <b>50%</b> & more");
    EXPECT_EQ(RaisedBy([&] { item->SaveAs(Out("x.msg").string(), 3); }).number(), sim::olerr::InvalidArgument);
    // A file the system refuses is told as the file error, with the file.
    const fs::path missing = profile.path() / "missing" / "x.htm";
    const Err refused = RaisedBy([&] { item->SaveAs(missing.string(), olHTML); });
    EXPECT_EQ(refused.number(), errnum::FileNotFound);
    EXPECT_EQ(refused.description(), "File not found (" + missing.string() + ": No such file or directory)");
    EXPECT_FALSE(fs::exists(profile.path() / "missing"));
}

// A disk without room: the save says so, naming the file it could not write, and leaves neither the
// page nor the picture folder it had begun.
TEST_F(SimOutlookSaveAsTest, OnAFullDiskTheSaveNamesTheFileAndLeavesNothing) {
    const test::ScopedTmpfs disk(64 * 1024);
    if (disk.refused()) GTEST_SKIP() << *disk.refused();
    auto item = Fixture("Chart for Q3.eml", "Chart for Q3");
    disk.FillUp();
    const fs::path html = disk.path() / "12345.htm";

    const Err full = RaisedBy([&] { item->SaveAs(html.string(), olHTML); });

    EXPECT_EQ(full.number(), errnum::DiskFull);
    EXPECT_EQ(full.description(),
              "Disk full (" + (disk.path() / "12345_files" / "image001.png").string() + ": No space left on device)");
    EXPECT_EQ(test::FilesIn(disk.path()), std::set<std::string>{"filler"});
}

}  // namespace
}  // namespace pw::outlook
