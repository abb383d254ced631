#include <gtest/gtest.h>

#include "shared/MonitoredFolders.h"
#include "tests/shared/RegistryBed.h"
#include "tests/support/CaseName.h"

namespace pw {
namespace {

std::shared_ptr<cMonitoredFolder> Folder(std::string path, bool mailbox, std::string destination,
                                         std::int16_t format, std::int16_t naming, std::int16_t singlePdf,
                                         std::string singlePdfName, std::int16_t overwrite) {
    return std::make_shared<cMonitoredFolder>(cMonitoredFolder{mailbox, std::move(path), format,
                                                               std::move(destination), naming, singlePdf,
                                                               std::move(singlePdfName), overwrite});
}

std::vector<std::string> Paths(const cMonitoredFolders& list) {
    std::vector<std::string> paths;
    for (const auto& folder : list.dicList.Items()) paths.push_back(folder->strFolderPath);
    return paths;
}

class MonitoredFoldersTest : public testing::Test {
protected:
    test::RegistryBed h;
    cMonitoredFolders list{h.so};
};

TEST_F(MonitoredFoldersTest, TheOrdersExampleMakesItsEightFields) {
    const std::string text = "\\\\Personal Folders\\Orders\t0\tC:\\Export\t0\t4\t1\tOrders.pdf\t0";
    list.dicList.Add("\\\\Personal Folders\\Orders",
                     Folder("\\\\Personal Folders\\Orders", false, "C:\\Export", 0, 4, 1, "Orders.pdf", 0));
    EXPECT_EQ(list.ToString(), text);

    cMonitoredFolders read(h.so);
    EXPECT_TRUE(read.FromString(text));
    ASSERT_EQ(read.dicList.Count(), 1u);
    EXPECT_EQ(*read.dicList.Item("\\\\personal folders\\orders"),
              *Folder("\\\\Personal Folders\\Orders", false, "C:\\Export", 0, 4, 1, "Orders.pdf", 0));
    EXPECT_FALSE(h.reportShown());
}

struct FromStringCase {
    const char* name;
    std::string text;
    std::vector<std::string> paths;  // what the list holds afterwards, in order
    std::int32_t reported;           // the error number shown, 0 for none
};

void PrintTo(const FromStringCase& c, std::ostream* os) { *os << c.name; }

class FromStringTest : public MonitoredFoldersTest, public testing::WithParamInterface<FromStringCase> {};

TEST_P(FromStringTest, TakesEveryGoodRecordAndReportsTheFirstBadOne) {
    const FromStringCase& c = GetParam();
    list.dicList.Add("old", Folder("old", false, "", 0, 0, 0, "", 0));  // replaced, whatever the text
    EXPECT_EQ(list.FromString(c.text), c.reported == 0);
    EXPECT_EQ(Paths(list), c.paths);
    EXPECT_EQ(h.reportShown(), c.reported != 0);
    if (c.reported != 0) {
        EXPECT_NE(h.report.find("In Function: cMonitoredFolders.SetString\r\n"), std::string::npos) << h.report;
        EXPECT_NE(h.report.find("Exception Number: " + std::to_string(c.reported) + "\r\n"), std::string::npos)
            << h.report;
    }
}

const std::string A = "\\\\S\\A\t0\tC:\\A\t0\t0\t0\t\t0";
const std::string C = "\\\\S\\C\t0\tC:\\C\t1\t2\t1\tC.pdf\t1";

INSTANTIATE_TEST_SUITE_P(
    Texts, FromStringTest,
    testing::Values(
        FromStringCase{"Empty", "", {}, 0},
        FromStringCase{"NineFields", A + "\tninth", {"\\\\S\\A"}, 0},
        FromStringCase{"CaseDuplicateFirstWins", A + "\r\n\\\\s\\a\t0\tC:\\Other\t1\t1\t1\tx\t1\r\n" + C,
                       {"\\\\S\\A", "\\\\S\\C"}, 0},
        FromStringCase{"NotANumberInTheMiddle", A + "\r\n\\\\S\\B\t0\tC:\\B\tPDF\t0\t0\t\t0\r\n" + C,
                       {"\\\\S\\A", "\\\\S\\C"}, 13},
        FromStringCase{"OverflowInTheMiddle", A + "\r\n\\\\S\\B\t0\tC:\\B\t0\t40000\t0\t\t0\r\n" + C,
                       {"\\\\S\\A", "\\\\S\\C"}, 6},
        FromStringCase{"TooFewFieldsInTheMiddle", A + "\r\n\\\\S\\B\t0\tC:\\B\r\n" + C, {"\\\\S\\A", "\\\\S\\C"}, 9},
        FromStringCase{"EmptyRecordInTheMiddle", A + "\r\n\r\n" + C, {"\\\\S\\A", "\\\\S\\C"}, 9},
        FromStringCase{"TrailingCrLf", A + "\r\n" + C + "\r\n", {"\\\\S\\A", "\\\\S\\C"}, 9},
        FromStringCase{"BadMailboxFlag", "\\\\S\\B\tyes\tC:\\B\t0\t0\t0\t\t0\r\n" + C, {"\\\\S\\C"}, 13},
        // Only CR LF separates records: a bare LF stays inside the eighth field, which is then no number.
        FromStringCase{"BareLineFeed", A + "\n" + C, {}, 13}),
    ::pw::test::CaseName());

struct MailboxCase {
    const char* field;
    bool mailbox;
};

TEST_F(MonitoredFoldersTest, AnyNonZeroMailboxFlagIsAMailbox) {
    for (const MailboxCase c : {MailboxCase{"-1", true}, MailboxCase{"1", true}, MailboxCase{"0", false},
                                MailboxCase{" 0 ", false}, MailboxCase{"-32768", true}}) {
        ASSERT_TRUE(list.FromString(std::string("Jane Doe\t") + c.field + "\tC:\\Out\t0\t0\t0\t\t0")) << c.field;
        EXPECT_EQ(list.dicList.Item("Jane Doe")->blnMailbox, c.mailbox) << c.field;
    }
    EXPECT_EQ(list.ToString(), "Jane Doe\t-1\tC:\\Out\t0\t0\t0\t\t0");
}

TEST_F(MonitoredFoldersTest, ToStringThenFromStringGivesTheSameRecordsInOrder) {
    const std::vector<std::shared_ptr<cMonitoredFolder>> folders = {
        Folder("\\\\Postfach – Müller\\Posteingang\\Aufträge", false, "D:\\Ablage\\Aufträge", 3, 1, 0, "", 1),
        Folder("Jane Doe", true, "C:\\Mailbox", 7, 3, 1, "Jane.pdf", 0),
        Folder("\\\\Public Folders\\All\\Sales", false, "\\\\server\\share", -2, 4, 1, "Sales.pdf", 1),
    };
    for (const auto& folder : folders) list.dicList.Add(folder->strFolderPath, folder);

    const std::string text = list.ToString();
    cMonitoredFolders copy(h.so);
    EXPECT_TRUE(copy.FromString(text));
    ASSERT_EQ(copy.dicList.Count(), folders.size());
    const auto items = copy.dicList.Items();
    for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(*items[i], *folders[i]) << i;
    EXPECT_EQ(copy.ToString(), text);
    EXPECT_FALSE(h.reportShown());
}

TEST_F(MonitoredFoldersTest, AnEmptyListIsTheEmptyText) {
    EXPECT_EQ(list.ToString(), "");
    list.dicList.Add("gone", nullptr);  // not a record: left out
    EXPECT_EQ(list.ToString(), "");
}

TEST(MonitoredFolderDictionaryTest, KeysMatchWithoutRegardToCaseAndKeepOrder) {
    MonitoredFolderDictionary dic;
    dic.Add("\\\\Mailbox\\Inbox", nullptr);
    dic.Add("\\\\Mailbox\\Ärger", nullptr);
    dic.Add("\\\\Mailbox\\Archive", nullptr);
    EXPECT_TRUE(dic.Exists("\\\\MAILBOX\\INBOX"));
    EXPECT_TRUE(dic.Exists("\\\\mailbox\\ärger"));
    try {
        dic.Add("\\\\mailbox\\ÄRGER", nullptr);
        ADD_FAILURE() << "a second spelling was added";
    } catch (const Err& e) {
        EXPECT_EQ(e.number(), 457);
    }
    dic.Remove("\\\\MAILBOX\\inbox");
    EXPECT_EQ(dic.Keys(), (std::vector<std::string>{"\\\\Mailbox\\Ärger", "\\\\Mailbox\\Archive"}));
    EXPECT_EQ(dic.Item("missing"), nullptr);
    EXPECT_EQ(dic.Count(), 2u);
    EXPECT_THROW(dic.Remove("missing"), Err);
}

}  // namespace
}  // namespace pw
