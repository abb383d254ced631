// What an item shows of its mail's headers: subjects, names and file names split into several
// encoded words, raw bytes in the charsets the mail declares or in UTF-8 with a stray byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/outlook/sim/EmlReader.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedTempDir.h"

namespace pw::outlook::sim {
namespace {

struct HeadersCase {
    std::string name;
    std::string eml;
    std::string subject;
    std::string from;  // display name
    std::string to;
    std::string cc;
    std::vector<std::string> attachments;  // file names
};

void PrintTo(const HeadersCase& c, std::ostream* os) { *os << c.name; }

class MailHeadersTest : public testing::TestWithParam<HeadersCase> {};

TEST_P(MailHeadersTest, TheItemShowsWhatAMailProgramShows) {
    test::ScopedTempDir dir;
    test::WriteAll(dir.path() / "mail.eml", GetParam().eml);
    const MessageContent content = ReadEml(dir.path() / "mail.eml");
    EXPECT_EQ(content.subject, GetParam().subject);
    EXPECT_EQ(content.fromName, GetParam().from);
    EXPECT_EQ(content.to, GetParam().to);
    EXPECT_EQ(content.cc, GetParam().cc);
    std::vector<std::string> names;
    for (const auto& attachment : content.attachments) names.push_back(attachment.fileName);
    EXPECT_EQ(names, GetParam().attachments);
}

const std::string kTo = "To: Anna Berg <anna.berg@example.org>\r\n";
const std::string kPlain = "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Mails, MailHeadersTest,
    testing::Values(
        HeadersCase{"PaddedBase64WordsOfANewsletter",
                    "From: =?utf-8?B?UG9sbA==?= =?utf-8?B?SG91c2UgVGVhbQ==?= <surveys@example.com>\r\n" + kTo +
                        "Subject: =?utf-8?B?UG9sbEhvdXNlLmV4YW1wbGU6?= =?utf-8?B?ICBZb3UgaGF2ZSBhIHN1cnZleQ==?=\r\n"
                        " =?utf-8?B?IHdhaXRpbmchICA1MDYxNzI0Mw==?=\r\n" + kPlain,
                    "PollHouse.example:  You have a survey waiting!  50617243", "PollHouse Team", "Anna Berg", "", {}},
        HeadersCase{"Gb2312WordsInEveryHeader",
                    "From: =?gb2312?B?zfXQocP3?= <wang@example.cn>\r\n"
                    "To: =?gb2312?B?wO7A1w==?= <li@example.cn>,\r\n =?gb2312?B?s8I=?= =?gb2312?B?w7fDtw==?= <mm@example.cn>\r\n"
                    "Cc: \"=?gb2312?B?wO7A1w==?= =?gb2312?B?wO7A1w==?=\" <lili@example.cn>\r\n"
                    "Subject: =?gb2312?B?sb7W3A==?= =?gb2312?B?uaTX97GouOY=?=\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                    "--b\r\nContent-Type: text/plain; charset=gb2312\r\n\r\nHello.\r\n"
                    "--b\r\nContent-Type: application/zip\r\n"
                    "Content-Disposition: attachment; filename=\"=?gb2312?B?vL62yA==?= =?gb2312?B?saix7S56aXA=?=\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n\r\nUEsFBgAAAAAAAAAAAAAAAAAAAAAAAA==\r\n--b--\r\n",
                    "本周工作报告", "王小明", "李雷; 陈梅梅", "李雷李雷", {"季度报表.zip"}},
        // As an old Taiwanese mail program writes it: Big5 bytes in the headers, the body declares it.
        HeadersCase{"RawBig5InTheDeclaredCharset",
                    "From: \xB3\xAF\xA4j\xA4\xE5 <chen@example.tw>\r\n" + kTo +
                        "Subject: \xB7|\xC4\xB3\xB3q\xAA\xBE\r\n"
                        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                        "--b\r\nContent-Type: text/plain; charset=big5\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                        "\xA4j\xAE" "a\xA6n\r\n"
                        "--b\r\nContent-Type: text/plain; name=\"\xB7|\xC4\xB3\xB0O\xBF\xFD.txt\"\r\n"
                        "Content-Disposition: attachment\r\n\r\nnotes\r\n--b--\r\n",
                    "會議通知", "陳大文", "Anna Berg", "", {"會議記錄.txt"}},
        // Labels of the Encoding Standard's table that GMime does not know: an encoded word, and raw
        // bytes in the charset the body declares.
        HeadersCase{"Koi8RByItsUnderscoreLabel",
                    "From: =?koi8_r?b?78zYx8Eg883J0s7P18E=?= <olga.smirnova@example.ru>\r\n"
                    "To: \xE9\xD7\xC1\xCE \xF0\xC5\xD4\xD2\xCF\xD7 <ivan.petrov@example.ru>\r\n"
                    "Subject: =?koi8_r?b?8NLPx9LBzc3BINPFzcnOwdLB?=\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                    "--b\r\nContent-Type: text/plain; charset=\"koi8_r\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                    "\xF0\xD2\xC9\xD7\xC5\xD4\r\n"
                    "--b\r\nContent-Type: text/plain; name=\"\xEF\xD4\xDE\xA3\xD4.txt\"\r\n"
                    "Content-Disposition: attachment\r\n\r\nnotes\r\n--b--\r\n",
                    "Программа семинара", "Ольга Смирнова", "Иван Петров", "", {"Отчёт.txt"}},
        // A file name written with its charset (RFC 2231), by a label GMime does not know.
        HeadersCase{"ParameterCharsetByAnXLabel",
                    "From: Carl Dane <carl.dane@example.com>\r\n" + kTo +
                        "Subject: Files\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                        "--b\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello.\r\n"
                        "--b\r\nContent-Type: text/plain\r\n"
                        "Content-Disposition: attachment; filename*=x-sjis''%93%FA%96%7B.txt\r\n\r\nnotes\r\n"
                        "--b\r\nContent-Type: text/plain; name*0*=koi8_r''%EF%D4; name*1*=%DE%A3%D4.txt\r\n"
                        "Content-Disposition: attachment\r\n\r\nnotes\r\n--b--\r\n",
                    "Files", "Carl Dane", "Anna Berg", "", {"日本.txt", "Отчёт.txt"}},
        HeadersCase{"Utf8FromWithAStrayByte",
                    "From: Mar\xC3\xAD" "a Gonz\xC3\xA1lez\xE9 <maria@example.es>\r\n" + kTo +
                        "Subject: Reuni\xC3\xB3n\r\n" + kPlain,
                    "Reunión", "María González\xEF\xBF\xBD", "Anna Berg", "", {}},
        HeadersCase{"QWordsSplitWithinEachName",
                    "From: Carl Dane <carl.dane@example.com>\r\n"
                    "To: =?UTF-8?Q?J=C3=BCrgen?= =?UTF-8?Q?_Wei=C3=9F?= <j.weiss@example.de>\r\n"
                    "Cc: =?ISO-8859-1?Q?Bj=F6rn?= <bjorn@example.se>, =?UTF-8?B?w4U=?= =?UTF-8?B?c2E=?= <asa@example.se>\r\n"
                    "Subject: =?UTF-8?Q?Caf=C3=A9_?= =?UTF-8?B?bWVudQ==?=\r\n" + kPlain,
                    "Café menu", "Carl Dane", "Jürgen Weiß", "Björn; Åsa", {}},
        // Names written by RFC 2231, and an attached mail named by its subject.
        HeadersCase{"ParameterEncodingAndAnAttachedMail",
                    "From: Carl Dane <carl.dane@example.com>\r\n" + kTo +
                        "Subject: Fwd: minutes\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                        "--b\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nSee below.\r\n"
                        "--b\r\nContent-Type: application/pdf\r\n"
                        "Content-Disposition: attachment; filename*=UTF-8''%E5%A0%B1%E5%91%8A.pdf\r\n\r\n%PDF-1.4\r\n"
                        "--b\r\nContent-Type: message/rfc822\r\n\r\n"
                        "From: Anna Berg <anna.berg@example.org>\r\n"
                        "Subject: =?utf-8?B?TWludXRlcyBvZiB0aGU=?= =?utf-8?B?IGJvYXJkIG1lZXRpbmc=?=\r\n\r\nMinutes.\r\n"
                        "--b--\r\n",
                    "Fwd: minutes", "Carl Dane", "Anna Berg", "", {"報告.pdf", "Minutes of the board meeting.eml"}}),
    ::pw::test::CaseName());

}  // namespace
}  // namespace pw::outlook::sim
