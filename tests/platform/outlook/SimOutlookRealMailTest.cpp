// Real mail as Outlook shows it: bodies of several parts, invitations, attachments that carry a
// content id, names in broken encodings, aligned plain text.
#include <glib.h>

#include <fstream>
#include <iterator>

#include "platform/safemapi/SafeMapi.h"
#include "platform/safemapi/SimSafeMapi.h"
#include "tests/support/CaseName.h"
#include "tests/support/ItemStore.h"
#include "tests/support/SimOutlookBed.h"

namespace pw::outlook {
namespace {

namespace fs = std::filesystem;
using safemapi::FieldValue;
using safemapi::PR_ATTACH_CONTENT_ID;
using safemapi::PR_ATTACHMENT_HIDDEN;

constexpr const char* kInbox = "Mailbox - Anna Berg/Inbox";
constexpr const char* kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each of the pieces appears in the text, in this order.
testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& pieces) {
    std::size_t from = 0;
    for (const auto& piece : pieces) {
        const auto at = text.find(piece, from);
        if (at == std::string::npos) return testing::AssertionFailure() << "\"" << piece << "\" missing or out of order in\n" << text;
        from = at + piece.size();
    }
    return testing::AssertionSuccess();
}

class SimOutlookRealMailTest : public SimOutlookBed {
protected:
    SimOutlookRealMailTest() { safemapi::RegisterSimSafeMapi(library); }

    std::shared_ptr<Item> Fixture(const std::string& file, const std::string& subject) {
        test::PutFixtureItem(profile.path(), kInbox, file);
        Start();
        return test::FindItem(*app, kInbox, subject);
    }

    std::shared_ptr<Item> Written(const std::string& eml, const std::string& subject) {
        test::PutItem(profile.path(), kInbox, "item.eml", eml);
        Start();
        return test::FindItem(*app, kInbox, subject);
    }

    // The item saved as HTML, as the file holds it.
    std::string Page(Item& item, const std::string& name = "page") {
        fs::create_directories(profile.path() / "out");
        item.SaveAs((profile.path() / "out" / (name + ".htm")).string(), olHTML);
        return ReadBytes(profile.path() / "out" / (name + ".htm"));
    }

    fs::path PictureFolder(const std::string& name = "page") { return profile.path() / "out" / (name + "_files"); }

    std::shared_ptr<safemapi::Attachments> SafeAttachments(const std::shared_ptr<Item>& item) {
        auto safe = std::dynamic_pointer_cast<safemapi::SafeItem>(library.CreateObject("QLXLib.QLXMailItem"));
        safe->SetItem(item);
        return safe->Attachments();
    }

    com::Activation library;
};

TEST_F(SimOutlookRealMailTest, EveryTextPartOfAMixedBodyIsShownWithThePictureInPlace) {
    auto item = Fixture("Photo from the site.eml", "Photo from the site");
    const std::string page = Page(*item);
    EXPECT_TRUE(InOrder(page, {"first the photo:", "<img src=\"page_files/image001.jpg\"",
                               "Then we have more text about the cracks.", "-- sent from my phone."}));
    EXPECT_EQ(Count(page, "<img"), 1) << page;

    // The picture is still one of the item's attachments, shown in the body.
    auto attachments = SafeAttachments(item);
    ASSERT_EQ(attachments->Count(), 1);
    auto picture = attachments->Item(1);
    EXPECT_EQ(picture->FileName(), "IMG_0412.jpg");
    EXPECT_NE(picture->Fields(PR_ATTACH_CONTENT_ID), FieldValue());
    const fs::path saved = profile.path() / "IMG_0412.jpg";
    picture->SaveAsFile(saved.string());
    EXPECT_EQ(ReadBytes(PictureFolder() / "image001.jpg"), ReadBytes(saved));
    EXPECT_EQ(ReadBytes(saved).substr(0, 3), "\xFF\xD8\xFF");
}

struct BodyCase {
    std::string name;
    std::string contentType;  // of the message
    std::string parts;        // the body after the headers
    std::vector<std::string> shown;  // in order
    std::vector<std::string> notShown;
    int pictures;
    int attachments;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class BodyPartsTest : public SimOutlookRealMailTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(BodyPartsTest, OnlyAnAlternativeChoosesOneVersion) {
    auto item = Written("From: Jonas Lind <jonas.lind@example.net>\nTo: Anna Berg <anna.berg@example.org>\n"
                        "Subject: Parts\nDate: Tue, 7 Nov 2023 16:42:05 +0100\nMIME-Version: 1.0\nContent-Type: " +
                            GetParam().contentType + "\n\n" + GetParam().parts,
                        "Parts");
    const std::string page = Page(*item);
    EXPECT_TRUE(InOrder(page, GetParam().shown));
    for (const auto& absent : GetParam().notShown) EXPECT_FALSE(Has(page, absent)) << absent << " in\n" << page;
    EXPECT_EQ(Count(page, "<img"), GetParam().pictures) << page;
    EXPECT_EQ(item->Attachments()->Count(), GetParam().attachments);
}

std::string Png(const std::string& headers) {
    return "Content-Type: image/png; name=\"dot.png\"\nContent-Transfer-Encoding: base64\n" + headers + "\n" + kPng +
           "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Structures, BodyPartsTest,
    testing::Values(
        // As Apple Mail sends a picture between two paragraphs.
        BodyCase{"AlternativeOfMixedHtml", "multipart/alternative; boundary=\"a\"",
                 "--a\nContent-Type: text/plain; charset=us-ascii\n\nPlain version\n"
                 "--a\nContent-Type: multipart/mixed; boundary=\"m\"\n\n"
                 "--m\nContent-Type: text/html; charset=us-ascii\n\n<html><body><p>Before</p></body></html>\n"
                 "--m\n" + Png("Content-Disposition: inline; filename=\"dot.png\"\n") +
                 "--m\nContent-Type: text/html; charset=us-ascii\n\n<html><body><p>After</p></body></html>\n"
                 "--m--\n--a--\n",
                 {"<p>Before</p>", "<img", "<p>After</p>"}, {"Plain version"}, 1, 1},
        BodyCase{"AlternativeTakesTheHtml", "multipart/alternative; boundary=\"a\"",
                 "--a\nContent-Type: text/plain; charset=us-ascii\n\nPlain version\n"
                 "--a\nContent-Type: text/html; charset=us-ascii\n\n<p>Rich version</p>\n--a--\n",
                 {"<p>Rich version</p>"}, {"Plain version"}, 0, 0},
        // The picture of a related body is shown where the HTML refers to it, not once more.
        BodyCase{"RelatedResourcesAreReferredTo", "multipart/related; boundary=\"r\"",
                 "--r\nContent-Type: text/html; charset=us-ascii\n\n<p>Chart <img src=\"cid:dot@x\"> here</p>\n"
                 "--r\n" + Png("Content-ID: <dot@x>\nContent-Disposition: inline; filename=\"dot.png\"\n") + "--r--\n",
                 {"<p>Chart <img src=\"page_files/image001.png\"> here</p>"}, {}, 1, 1},
        BodyCase{"APictureInAMixedBodyReferredToIsShownOnce", "multipart/mixed; boundary=\"m\"",
                 "--m\nContent-Type: text/html; charset=us-ascii\n\n<p>Logo <img src=\"cid:logo@x\"></p>\n"
                 "--m\n" + Png("Content-ID: <logo@x>\nContent-Disposition: inline; filename=\"dot.png\"\n") + "--m--\n",
                 {"<p>Logo <img src=\"page_files/image001.png\"></p>"}, {}, 1, 1},
        BodyCase{"APictureSentAsAttachmentStaysOne", "multipart/mixed; boundary=\"m\"",
                 "--m\nContent-Type: text/plain; charset=us-ascii\n\nSee the file.\n"
                 "--m\n" + Png("Content-Disposition: attachment; filename=\"dot.png\"\n") + "--m--\n",
                 {"See the file."}, {}, 0, 1},
        BodyCase{"HtmlThenText", "multipart/mixed; boundary=\"m\"",
                 "--m\nContent-Type: text/html; charset=iso-8859-1\nContent-Transfer-Encoding: quoted-printable\n\n"
                 "<p>Gr=FC=DFe</p>\n"
                 "--m\nContent-Type: text/plain; charset=utf-8\nContent-Disposition: inline\n\n"
                 "--\nJonas  Lind\n--m--\n",
                 {"<p>Grüße</p>", "--<br>Jonas \u00a0Lind<br>"}, {}, 0, 0},
        // Charsets by the labels of the Encoding Standard's table: the page's own, the part's.
        BodyCase{"HtmlByThePagesOwnKoi8RLabel", "text/html",
                 "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8_r\"></head>"
                 "<body><p>\xF0\xD2\xC9\xD7\xC5\xD4</p></body></html>\n",
                 {"<p>Привет</p>"}, {"koi8_r"}, 0, 0},
        BodyCase{"PlainTextByAnXLabel", "text/plain; charset=x-sjis",
                 "\x93\xFA\x96{\x8C\xEA C:\x5C" "data\n", {"日本語 C:\\data<br>"}, {}, 0, 0},
        BodyCase{"Latin1HoldingWindowsQuotes", "text/html; charset=iso-8859-1",
                 "<p>\x93" "Caf\xE9\x94 \x80 5</p>\n", {"<p>“Café” € 5</p>"}, {}, 0, 0},
        // As mail programs sent files before MIME: uuencoded in the text, which Outlook attaches.
        BodyCase{"UuencodedFilesInPlainText", "text/plain; charset=us-ascii",
                 "The file:\n\nbegin 644 hello.txt\n.2&5L;&\\L('=O<FQD(0H \n`\nend\n\nJonas\n",
                 {"The file:<br><br><br>Jonas<br>"}, {"begin 644", "FQD"}, 0, 1}),
    ::pw::test::CaseName());

TEST_F(SimOutlookRealMailTest, AnInvitationIsAMeetingRequestWithWhenAndWhere) {
    auto item = Fixture("Invitation.eml", "Budget review");
    EXPECT_EQ(item->MessageClass(), "IPM.Schedule.Meeting.Request");
    const std::string page = Page(*item);
    EXPECT_TRUE(InOrder(page, {"<b>From:</b></td><td>Carl Dane &lt;carl.dane@example.com&gt;</td>",
                               "<b>Subject:</b></td><td>Budget review</td>",
                               "<b>When:</b></td><td>Tuesday, November 14, 2023 10:00 AM - "
                               "Tuesday, November 14, 2023 11:30 AM</td>",
                               "<b>Where:</b></td><td>Room 2.14, north wing</td>",
                               "Let us go through the figures of the third quarter before the board meeting."}));

    // The calendar stays with the item, hidden as Outlook keeps it with a meeting request.
    auto attachments = SafeAttachments(item);
    ASSERT_EQ(attachments->Count(), 1);
    auto calendar = attachments->Item(1);
    EXPECT_EQ(calendar->FileName(), "invite.ics");
    EXPECT_EQ(calendar->Fields(PR_ATTACHMENT_HIDDEN), FieldValue(true));
    const fs::path saved = profile.path() / "invite.ics";
    calendar->SaveAsFile(saved.string());
    EXPECT_EQ(ReadBytes(saved).substr(0, 33), "BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\n");
}

struct CalendarCase {
    std::string name;
    std::string headers;
    std::string parts;
    std::string messageClass;
    std::vector<std::string> attachments;  // file names, hidden ones marked "(hidden)"
};

void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class CalendarKeptTest : public SimOutlookRealMailTest, public testing::WithParamInterface<CalendarCase> {};

TEST_P(CalendarKeptTest, NoCalendarIsThrownAway) {
    auto item = Written("From: Carl Dane <carl.dane@example.com>\nTo: Anna Berg <anna.berg@example.org>\n"
                        "Subject: Calendar\nDate: Thu, 9 Nov 2023 13:03:09 +0000\nMIME-Version: 1.0\n" +
                            GetParam().headers + "Content-Type: multipart/mixed; boundary=\"m\"\n\n" + GetParam().parts,
                        "Calendar");
    EXPECT_EQ(item->MessageClass(), GetParam().messageClass);
    auto attachments = SafeAttachments(item);
    std::vector<std::string> names;
    for (int i = 1; i <= attachments->Count(); ++i) {
        auto attachment = attachments->Item(i);
        names.push_back(attachment->FileName() +
                        (attachment->Fields(PR_ATTACHMENT_HIDDEN) == FieldValue(true) ? " (hidden)" : ""));
    }
    EXPECT_EQ(names, GetParam().attachments);
}

constexpr const char* kReply =
    "BEGIN:VCALENDAR\nMETHOD:REPLY\nBEGIN:VEVENT\nUID:1@example.org\nDTSTART:20231114T090000Z\n"
    "ATTENDEE;PARTSTAT=DECLINED:mailto:anna.berg@example.org\nEND:VEVENT\nEND:VCALENDAR\n";
constexpr const char* kPublished =
    "BEGIN:VCALENDAR\nMETHOD:PUBLISH\nBEGIN:VEVENT\nUID:2@example.org\nDTSTART:20231114T090000Z\n"
    "SUMMARY:Open day\nEND:VEVENT\nEND:VCALENDAR\n";
// As some calendars send it: the invitation in the body and once more as a file.
constexpr const char* kCancel =
    "BEGIN:VCALENDAR\nMETHOD:CANCEL\nBEGIN:VEVENT\nUID:3@example.org\nDTSTART:20231114T090000Z\nEND:VEVENT\n"
    "END:VCALENDAR\n";

INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarKeptTest,
    testing::Values(
        CalendarCase{"AReplyIsAResponse", "",
                     "--m\nContent-Type: text/plain\n\nDeclined.\n--m\nContent-Type: text/calendar; method=REPLY\n\n" +
                         std::string(kReply) + "--m--\n",
                     "IPM.Schedule.Meeting.Resp.Neg", {"invite.ics (hidden)"}},
        CalendarCase{"APublishedEventStaysMailWithItsFile", "",
                     "--m\nContent-Type: text/plain\n\nOur open day.\n"
                     "--m\nContent-Type: text/calendar; method=PUBLISH; name=\"open-day.ics\"\n\n" +
                         std::string(kPublished) + "--m--\n",
                     "IPM.Note", {"open-day.ics"}},
        CalendarCase{"TheSameCalendarAsAFileIsKeptOnce", "",
                     "--m\nContent-Type: multipart/alternative; boundary=\"a\"\n\n"
                     "--a\nContent-Type: text/plain\n\nCancelled.\n--a\nContent-Type: text/calendar; method=CANCEL\n\n" +
                         std::string(kCancel) +
                         "--a--\n--m\nContent-Type: application/ics; name=\"invite.ics\"\n"
                         "Content-Disposition: attachment; filename=\"invite.ics\"\n\n" +
                         std::string(kCancel) + "--m--\n",
                     "IPM.Schedule.Meeting.Canceled", {"invite.ics"}},
        CalendarCase{"TheItemsOwnClassWins", "X-Parchwise-Message-Class: IPM.Note\n",
                     "--m\nContent-Type: text/plain\n\nDeclined.\n--m\nContent-Type: text/calendar; method=REPLY\n\n" +
                         std::string(kReply) + "--m--\n",
                     "IPM.Note", {"invite.ics (hidden)"}}),
    ::pw::test::CaseName());

TEST_F(SimOutlookRealMailTest, AContentIdTheBodyDoesNotUseMakesNoInlinePicture) {
    auto item = Fixture("Files from the archive.eml", "Files from the archive");
    auto attachments = SafeAttachments(item);
    ASSERT_EQ(attachments->Count(), 2);
    EXPECT_EQ(attachments->Item(1)->FileName(), "notes.txt");
    EXPECT_EQ(attachments->Item(2)->FileName(), "label.jpg");
    EXPECT_EQ(attachments->Item(1)->Fields(PR_ATTACH_CONTENT_ID), FieldValue());
    EXPECT_EQ(attachments->Item(2)->Fields(PR_ATTACH_CONTENT_ID), FieldValue());
    const std::string page = Page(*item);
    EXPECT_TRUE(Has(page, "the notes and the scanned label are attached.")) << page;
    EXPECT_FALSE(fs::exists(PictureFolder()));
}

TEST_F(SimOutlookRealMailTest, NamesWithRawBytesInAnEncodedWordAreDecodedOnce) {
    auto item = Fixture("Greetings from Munich.eml", "Grüße aus München");
    const std::string page = Page(*item);
    EXPECT_TRUE(Has(page, "<b>From:</b></td><td>Heinz Müller &lt;heinz.mueller@example.de&gt;</td>")) << page;
    EXPECT_TRUE(Has(page, "<b>To:</b></td><td>Anna Berg; Jürgen Weiß</td>")) << page;
    EXPECT_TRUE(Has(page, "die Unterlagen für München sind angekommen.")) << page;
    auto safe = std::dynamic_pointer_cast<safemapi::SafeItem>(library.CreateObject("QLXLib.QLXMailItem"));
    safe->SetItem(item);
    EXPECT_EQ(safe->Sender()->Name(), "Heinz Müller");
}

// Labelled "koi8_r" in the headers' encoded words and in both versions of the body.
TEST_F(SimOutlookRealMailTest, ACharsetLabelWithAnUnderscoreIsReadEverywhere) {
    auto item = Fixture("Seminar programme in KOI8-R.eml", "Программа семинара 14 марта");
    const std::string page = Page(*item);
    EXPECT_TRUE(Has(page, "<b>From:</b></td><td>Ольга Смирнова &lt;olga.smirnova@example.ru&gt;</td>")) << page;
    EXPECT_TRUE(Has(page, "<b>To:</b></td><td>Иван Петров</td>")) << page;
    EXPECT_TRUE(InOrder(page, {"<title>Программа семинара</title>", "Здравствуйте, Иван!",
                               "который пройдёт 14 марта", "Открытие семинара", "Доклад «Новые тарифы»",
                               "Ольга Смирнова</p>"}));
    EXPECT_FALSE(Has(page, "koi8_r")) << page;
    auto mail = std::dynamic_pointer_cast<MailItem>(item);
    ASSERT_TRUE(mail);
    EXPECT_TRUE(Has(mail->Body(), "Здравствуйте, Иван!\r\n\r\nВысылаю программу семинара")) << mail->Body();
}

TEST_F(SimOutlookRealMailTest, PlainTextKeepsItsColumnsInAFixedWidthFont) {
    auto item = Fixture("Order confirmation.eml", "Bevestiging van uw bestelling 10482");
    const std::string page = Page(*item);
    const std::string gap = " " + [] {
        std::string run;
        for (int i = 0; i < 26; ++i) run += "\u00a0";
        return run;
    }();
    EXPECT_TRUE(Has(page, "Besteldatum" + gap + ": 01/10/2013<br>")) << page;
    EXPECT_TRUE(Has(page, "Totaal" + gap + "\u00a0\u00a0\u00a0\u00a0\u00a0: € 26,40<br>")) << page;
    // Tabs go to stops of eight columns: the prices stand under their heading.
    EXPECT_TRUE(Has(page, "Aantal \u00a0Artikel \u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0Prijs<br>"))
        << page;
    // One family name, which a word processor knows, at the size Outlook prints plain text in.
    EXPECT_TRUE(Has(page, "<div class=\"PlainText\" style=\"font-family:'Courier New';font-size:10pt\">")) << page;
}

}  // namespace
}  // namespace pw::outlook
