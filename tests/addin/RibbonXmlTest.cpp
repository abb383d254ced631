/*
 * Builds the expected ribbon documents and dynamic-menu lists from tables, then compares them with
 * what GetCustomUI and GetContentXML return. The comparison goes through CustomUIOutline: an
 * indented line per element carrying its attributes, two spaces per level. Inspector documents
 * come from one group table placed on a given tab, group and anchor. The explorer document repeats
 * the standard controls for four tabs and the context controls for three item kinds, with the kind
 * appended to each id. Separate tests check id uniqueness, exact matching of ribbon ids and item
 * types, and the count of dynamic menus, and confirm that the schema checker itself rejects known
 * bad forms.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "addin/DynamicMenus.h"
#include "addin/RibbonXml.h"
#include "tests/support/CaseName.h"
#include "tests/support/CustomUI.h"
#include "tests/support/SharedObjectsBed.h"

namespace pw {
namespace {

using test::CustomUIOutline;

// Namespace expected for the inspector documents; the last test shows it allows no context menus.
constexpr const char* k2006 = "http://schemas.microsoft.com/office/2006/01/customui";
// Namespace expected for the explorer document and for every dynamic-menu list.
constexpr const char* k2009 = "http://schemas.microsoft.com/office/2009/07/customui";

// Each line indented by `depth` more levels.
std::string Indent(const std::string& lines, int depth) {
    // Two spaces per level, so depth 5 gives ten spaces.
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
        const auto end = lines.find('\n', start);
        // The slice runs through its newline, so each line keeps its break. Every table passed
        // here ends in a newline, and Indent("a\nb\n", 1) gives "  a\n  b\n".
        out += pad + lines.substr(start, end - start + 1);
        start = end + 1;
    }
    return out;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not scanned again: Replace("aa", "a", "ba") gives "baba" and stops.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The group an inspector ribbon adds, as the tables say.
const std::string kInspectorGroupContent = R"XML(menu id="menuForward" imageMso="AttachItem" label="Attach and Forward" size="large"
  button id="cmdForwardPDF" label="As Adobe Portable document (*.pdf)" onAction="SubExecuteAction" screentip="Convert the current item to an Adobe Portable document (*.pdf) and forward"
  button id="cmdForwardXPS" label="As Paper Specification document (*.xps)" onAction="SubExecuteAction" screentip="Convert the current item to a Paper Specification document (*.xps) and forward"
  button id="cmdForwardDOC" imageMso="FileSaveAsWord97_2003" label="As Word document (*.doc)" onAction="SubExecuteAction" screentip="Convert the current item to a Word document (*.doc) and forward"
  button id="cmdForwardDOCX" label="As Word 2007 Format (*.docx)" onAction="SubExecuteAction" screentip="Convert the current item to a Word 2007 (*.docx) document and forward"
  button id="cmdForwardMHT" label="As web-archive document (*.mht)" onAction="SubExecuteAction" screentip="Convert the current item to a web-archive document (*.mht) and forward"
  button id="cmdForwardRTF" label="As Rich Text (*.rtf)" onAction="SubExecuteAction" screentip="Convert the current item to a Rich Text (*.rtf) document and forward"
  button id="cmdForwardODT" label="As OpenDocument (*.odt)" onAction="SubExecuteAction" screentip="Convert the current item to a OpenDocument (*.odt) and forward"
menu id="menuExport" imageMso="SourceControlCheckOut" label="Export" size="large"
  button id="cmdExportPDF" label="As Adobe Portable document (*.pdf)" onAction="SubExecuteAction" screentip="Export the current item to an Adobe Portable document (*.pdf)"
  button id="cmdExportXPS" label="As Paper Specification document (*.xps)" onAction="SubExecuteAction" screentip="Export the current item to a Paper Specification document (*.xps)"
  button id="cmdExportDOC" imageMso="FileSaveAsWord97_2003" label="As Word document (*.doc)" onAction="SubExecuteAction" screentip="Export the current item to a Word document (*.doc)"
  button id="cmdExportDOCX" label="As Word 2007 Format (*.docx)" onAction="SubExecuteAction" screentip="Export the current item to Word 2007 (*.docx) Document"
  button id="cmdExportMHT" label="As web-archive document (*.mht)" onAction="SubExecuteAction" screentip="Export the current item to a web-archive document (*.mht)"
  button id="cmdExportHTML" imageMso="FileNewWebPage" label="As filtered web-page (*.htm)" onAction="SubExecuteAction" screentip="Export the current item to a filtered web document (*.htm)"
  button id="cmdExportRTF" label="As Rich Text (*.rtf)" onAction="SubExecuteAction" screentip="Export the current item to a Rich Text (*.rtf) document"
  button id="cmdExportODT" label="As OpenDocument (*.odt)" onAction="SubExecuteAction" screentip="Export the current item to an OpenDocument (*.odt)"
button id="cmdAppendPDF" imageMso="PageBreakInsertOrRemove" label="Add to an existing PDF..." onAction="SubExecuteAction" screentip="Add the current Outlook item to an existing PDF file" size="large"
)XML";

// The tab sits at level 3 and the group at level 4, so the group table goes in at level 5, and its
// menu buttons, indented once in the table, land at level 6. Inspector groups are placed with
// insertAfterMso, while the explorer groups use insertBeforeMso.
std::string InspectorDocument(const std::string& tab, const std::string& group, const std::string& anchor) {
    return "customUI onLoad=\"OnLoad\"\n  ribbon\n    tabs\n      tab idMso=\"" + tab + "\"\n        group id=\"" +
           group + "\" insertAfterMso=\"" + anchor + "\" label=\"Parchwise\"\n" + Indent(kInspectorGroupContent, 5);
}

// The controls of one explorer tab group and of one item context menu; K is the folder kind.
const std::string kStandardControls = R"XML(button id="cmdAddToExistingPDFK" imageMso="PageBreakInsertOrRemove" label="Add to existing PDF..." onAction="SubExecuteAction" screentip="Add the current Outlook item to an existing PDF file" size="large"
dynamicMenu getContent="GetContentXML" id="dnForwardPopupK" imageMso="AttachItem" invalidateContentOnDrop="true" label="Attach and Forward..." size="large"
dynamicMenu getContent="GetContentXML" id="dnExportPopupK" imageMso="SourceControlCheckOut" invalidateContentOnDrop="true" label="Export..." size="large"
separator id="sepMail1K"
button id="cmdSettingsK" imageMso="ComAddInsDialog" label="Output Settings" onAction="SubExecuteAction" size="normal"
button id="cmdAutomationK" imageMso="AdministrationHome" label="Automation Options" onAction="SubExecuteAction" size="normal"
separator id="sepMail2K"
dynamicMenu getContent="GetContentXML" id="dnHelpPopupK" imageMso="Help" label="Help" size="large"
)XML";

// These context menus export HTML directly, while the dynamic lists have no HTML row.
const std::string kContextControls = R"XML(menuSeparator id="cmdGapK"
button id="cmdExportPDFK" imageMso="SaveAsPDF" label="As Portable Document (PDF)" onAction="SubExecuteAction"
button id="cmdExportXPSK" imageMso="SaveAsXPS" label="As Microsoft XPS" onAction="SubExecuteAction"
button id="cmdExportDOCXK" imageMso="SaveDocumentTask" label="As Word Document 2007" onAction="SubExecuteAction"
button id="cmdExportDOCK" imageMso="SaveDocumentTask" label="As Word Document (DOC)" onAction="SubExecuteAction"
button id="cmdExportHTMLK" label="As filtered web page (HTML)" onAction="SubExecuteAction"
button id="cmdExportMHTK" label="As web-archive single file (MHT)" onAction="SubExecuteAction"
button id="cmdExportRTFK" label="As Rich Text" onAction="SubExecuteAction"
button id="cmdExportODTK" label="As ODT Document" onAction="SubExecuteAction"
menuSeparator id="sepExport3K"
dynamicMenu getContent="GetContentXML" id="dnForwardPopupContextK" imageMso="AttachItem" invalidateContentOnDrop="true" label="Attach and Foward..."
)XML";

// The ids carry no K, so this list is used without ForKind and appears only once.
const std::string kMultipleItemsControls = R"XML(menuSeparator id="cmdMultipleItemsGap"
dynamicMenu getContent="GetContentXML" id="dnExportPopupContextMulti" imageMso="SourceControlCheckOut" invalidateContentOnDrop="true" label="Export to File..."
dynamicMenu getContent="GetContentXML" id="dnForwardPopupContextMulti" imageMso="AttachItem" invalidateContentOnDrop="true" label="Attach and Forward..."
)XML";

// Works line by line and replaces only a K that is followed by a closing quote, so labels and
// other values stay as they are. With kind "Cal", id="sepMail1K" becomes id="sepMail1Cal".
std::string ForKind(const std::string& controls, const std::string& kind) {
    std::string out;
    std::size_t start = 0;
    while (start < controls.size()) {
        const auto end = controls.find('\n', start);
        std::string line = controls.substr(start, end - start + 1);
        // K closes every id: the kind is appended to the stem.
        line = Replace(line, "K\"", kind + "\"");
        out += line;
        start = end + 1;
    }
    return out;
}

// Four tabs each get the standard controls under their own kind. Then come the item context menus
// for mail, calendar and task, and the fixed multiple-items menu. The kind suffix keeps the ids
// unique across the whole document.
std::string ExplorerDocument() {
    struct Tab {
        const char* tab;
        const char* group;
        const char* anchor;
        const char* kind;
    };
    // CalTable shares the GroupCalendarNew anchor with the calendar tab but has its own group id
    // and kind.
    const Tab tabs[] = {{"TabMail", "PWXExplorerMail", "GroupMailNew", "Mail"},
                        {"TabCalendar", "PWXExplorerCalendar", "GroupCalendarNew", "Cal"},
                        {"TabTasks", "PWXExplorerTask", "GroupTasksNew", "Task"},
                        {"TabCalendarTableView", "PWXOExplorerCalendarTable", "GroupCalendarNew", "CalTable"}};
    std::string text = "customUI onLoad=\"OnLoad\"\n  ribbon\n    tabs\n";
    for (const Tab& tab : tabs) {
        text += std::string("      tab idMso=\"") + tab.tab + "\"\n        group id=\"" + tab.group +
                "\" insertBeforeMso=\"" + tab.anchor + "\" label=\"Parchwise\"\n" +
                Indent(ForKind(kStandardControls, tab.kind), 5);
    }
    text += "  contextMenus\n";
    // contextMenu sits at level 2, so its controls are indented to level 3.
    text += "    contextMenu idMso=\"ContextMenuMailItem\"\n" + Indent(ForKind(kContextControls, "Mail"), 3);
    text += "    contextMenu idMso=\"ContextMenuCalendarItem\"\n" + Indent(ForKind(kContextControls, "Cal"), 3);
    text += "    contextMenu idMso=\"ContextMenuTaskItem\"\n" + Indent(ForKind(kContextControls, "Task"), 3);
    // CalTable gets no context menu; its kind appears only on a tab.
    text += "    contextMenu idMso=\"ContextMenuMultipleItems\"\n" + Indent(kMultipleItemsControls, 3);
    return text;
}

// The forward or export list of the dynamic menus, row by row from the table.
std::string CommandList(bool forward) {
    struct Row {
        const char* stem;
        const char* label;
        const char* forwardImage;
        const char* exportImage;
    };
    // Seven single-item rows. Forward and export rows differ only in the image, and a row whose
    // image is null gets no imageMso attribute.
    const Row single[] = {{"PDF", "As Portable Document (PDF)", "SendAsPdfAttachment", "SaveAsPDF"},
                          {"XPS", "As Microsoft XPS", "SendAsXpsAttachment", "SaveAsXPS"},
                          {"DOCX", "As Word Document 2007", "SaveDocumentTask", "SaveDocumentTask"},
                          {"DOC", "As Word Document (DOC)", "SaveDocumentTask", "SaveDocumentTask"},
                          {"MHT", "As web-archive single file (MHT)", nullptr, nullptr},
                          {"RTF", "As Rich Text", nullptr, nullptr},
                          {"ODT", "As ODT Document", nullptr, nullptr}};
    // The same seven formats for each-item output, with stems of their own.
    const Row each[] = {{"PDF_multi", "Each item to Adobe Portable document (*.pdf)", "SendAsPdfAttachment", "SaveAsPDF"},
                        {"XPS_multi", "Each item to Paper Specification document (*.xps)", "SendAsXpsAttachment", "SaveAsXPS"},
                        {"DOCX_multi", "Each item to Word 2007 (*.docx)", "SaveDocumentTask", "SaveDocumentTask"},
                        {"DOC_multi", "Each item to Word document (*.doc)", "SaveDocumentTask", "SaveDocumentTask"},
                        {"MHT_multi", "Each item to Web Archive document (*.mht)", nullptr, nullptr},
                        {"RTF_multi", "Each item to Rich Text (*.rtf)", nullptr, nullptr},
                        {"ODT_multi", "Each item to Open Document (*.odt)", nullptr, nullptr}};
    // The same seven formats again for merged output.
    const Row merge[] = {
        {"MergeAllPDF", "Merge selected items to a single Adobe Portable document (*.pdf)", "SendAsPdfAttachment", "SaveAsPDF"},
        {"MergeAllXPS", "Merge selected items to a single Paper Specification document (*.xps)", "SendAsXpsAttachment", "SaveAsXPS"},
        {"MergeDOCX", "Merge selected items to a Word 2007 Document (*.docx)", "SaveDocumentTask", "SaveDocumentTask"},
        {"MergeAllDoc", "Merge selected items to a single Word document (*.doc)", "SaveDocumentTask", "SaveDocumentTask"},
        {"MergeAllMHT", "Merge selected items to a single web-archive document (*.mht)", nullptr, nullptr},
        {"MergeRTF", "Merge selected items to a single Rich Text (*.rtf)", nullptr, nullptr},
        {"MergeODT", "Merge selected items to a single Open Document (*.odt)", nullptr, nullptr}};
    const std::string prefix = forward ? "cmdForward" : "cmdExport";
    const std::string separator = forward ? "sepForward" : "sepExport";
    // Builds one button line per row at level 1 of the menu. For forward, the PDF row gives:
    // button getVisible="GetSingleItemVisibity" id="cmdForwardPDF" imageMso="SendAsPdfAttachment"
    // label="As Portable Document (PDF)" onAction="SubExecuteAction".
    auto rows = [&](const Row* first, const Row* last, const char* visibility) {
        std::string text;
        for (const Row* row = first; row != last; ++row) {
            const char* image = forward ? row->forwardImage : row->exportImage;
            text += std::string("  button getVisible=\"") + visibility + "\" id=\"" + prefix + row->stem + "\"" +
                    (image ? std::string(" imageMso=\"") + image + "\"" : "") + " label=\"" + row->label +
                    "\" onAction=\"SubExecuteAction\"\n";
        }
        return text;
    };
    // The order is single rows, separator 1, each-item rows, separator 2, merge rows: 21 buttons
    // and 2 separators. Single rows use the single-item visibility callback, and the other two
    // groups use the multiple-items one.
    return "menu\n" + rows(std::begin(single), std::end(single), "GetSingleItemVisibity") + "  menuSeparator id=\"" +
           separator + "1\"\n" + rows(std::begin(each), std::end(each), "GetMultipleItemsVisibity") +
           "  menuSeparator id=\"" + separator + "2\"\n" + rows(std::begin(merge), std::end(merge), "GetMultipleItemsVisibity");
}

// The help rows carry no visibility callback.
const std::string kHelpList = R"XML(menu
  button id="cmdHelpTopics" imageMso="Help" label="Help Topics" onAction="SubExecuteAction"
  button id="cmdVideoTour" imageMso="MovieFromFileInsert" label="Video Tour" onAction="SubExecuteAction"
  button id="cmdProductPage" imageMso="HyperlinkInsert" label="Home page" onAction="SubExecuteAction"
  button id="cmdAbout" label="About Parchwise" onAction="SubExecuteAction"
)XML";

// One ribbon id with the document expected for it and that document's namespace.
struct RibbonCase {
    const char* name;
    const char* ribbonId;
    std::string outline;  // empty: no document
    const char* ns;
};

void PrintTo(const RibbonCase& c, std::ostream* os) {
    *os << "ribbonId=" << test::Quoted(c.ribbonId) << " outline=" << test::Quoted(c.outline) << " ns=" << test::Quoted(c.ns);
}

// Shared objects come from the bed because GetCustomUI takes them.
class GetCustomUITest : public test::SharedObjectsBed, public testing::WithParamInterface<RibbonCase> {};

TEST_P(GetCustomUITest, GivesTheDocumentOfTheTables) {
    const std::string xml = GetCustomUI(so, GetParam().ribbonId);
    // An empty outline means the id gets no document, so only the empty string is checked.
    if (GetParam().outline.empty()) {
        EXPECT_EQ(xml, "");
    } else {
        EXPECT_EQ(CustomUIOutline(xml), GetParam().outline);
        EXPECT_EQ(test::CustomUINamespace(xml), GetParam().ns);
        EXPECT_EQ(test::CustomUISchemaErrors(xml), "");
    }
    // No case may report an error, including the ids that get no document.
    EXPECT_FALSE(reported());
}

// Ribbon ids are matched exactly: compose, contact, a lowercased explorer id and a bare item type
// all get no document.
INSTANTIATE_TEST_SUITE_P(
    RibbonIds, GetCustomUITest,
    testing::Values(
        RibbonCase{"MailRead", "Microsoft.Outlook.Mail.Read",
                   InspectorDocument("TabReadMessage", "PWXMailInspector", "GroupRespond"), k2006},
        RibbonCase{"ResponseRead", "Microsoft.Outlook.Response.Read",
                   InspectorDocument("TabReadMessage", "PWXPostInspector", "GroupRespond"), k2006},
        RibbonCase{"PostRead", "Microsoft.Outlook.Post.Read",
                   InspectorDocument("TabReadMessage", "PWXPostInspector", "GroupRespond"), k2006},
        RibbonCase{"Appointment", "Microsoft.Outlook.Appointment",
                   InspectorDocument("TabAppointment", "PWXPostInspector", "GroupSend"), k2006},
        RibbonCase{"Task", "Microsoft.Outlook.Task", InspectorDocument("TabTask", "PWXPostInspector", "GroupSend"), k2006},
        RibbonCase{"Explorer", "Microsoft.Outlook.Explorer", ExplorerDocument(), k2009},
        RibbonCase{"MailCompose", "Microsoft.Outlook.Mail.Compose", "", ""},
        RibbonCase{"Contact", "Microsoft.Outlook.Contact", "", ""},
        RibbonCase{"WrongCase", "microsoft.outlook.explorer", "", ""},
        RibbonCase{"ItemTypeInsteadOfRibbonId", "Explorer", "", ""}),
    ::pw::test::CaseName());

TEST(RibbonXmlTest, ResponseAndPostInspectorsGetTheSameDocument) {
    test::SharedBed bed;
    // Both ids use the PWXPostInspector group on the same tab and anchor, so the whole text must
    // match.
    EXPECT_EQ(GetCustomUI(bed.so, "Microsoft.Outlook.Response.Read"), GetCustomUI(bed.so, "Microsoft.Outlook.Post.Read"));
}

TEST(RibbonXmlTest, EveryControlIdOfADocumentIsUnique) {
    test::SharedBed bed;
    // The inspector document has a single group. The explorer document repeats its controls for
    // four tabs and three context menus, so uniqueness there rests on the kind suffixes.
    for (const char* ribbonId : {"Microsoft.Outlook.Mail.Read", "Microsoft.Outlook.Explorer"}) {
        const auto ids = test::AttributeValues(GetCustomUI(bed.so, ribbonId), "id");
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << ribbonId;
    }
}

TEST(RibbonXmlTest, ItemTypesAreMatchedExactly) {
    test::SharedBed bed;
    // Only the exact item type "Mail" builds something. Other casings, other types and an empty
    // string all give an empty string.
    EXPECT_NE(fncBuildUI(bed.so, "Mail"), "");
    for (const char* itemType : {"mail", "EXPLORER", "Contact", ""}) EXPECT_EQ(fncBuildUI(bed.so, itemType), "") << itemType;
    EXPECT_FALSE(bed.reported());
}

struct MenuCase {
    const char* id;
    std::string outline;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << "id=" << test::Quoted(c.id) << " outline=" << test::Quoted(c.outline); }

// No shared objects are needed, because GetContentXML takes the menu id alone.
class DynamicMenuTest : public testing::TestWithParam<MenuCase> {};

TEST_P(DynamicMenuTest, GivesItsList) {
    const std::string xml = GetContentXML(GetParam().id);
    EXPECT_EQ(CustomUIOutline(xml), GetParam().outline);
    // Every list is in the k2009 namespace, even the empty menu of an unknown id.
    EXPECT_EQ(test::CustomUINamespace(xml), k2009);
    EXPECT_EQ(test::CustomUISchemaErrors(xml), "");
}

// Forward and export lists answer to the bare id, to each tab kind, and to each context kind,
// including CalTable and Multi. Help answers only to the bare id and the tab kinds.
INSTANTIATE_TEST_SUITE_P(
    MenuIds, DynamicMenuTest,
    testing::Values(MenuCase{"dnForwardPopup", CommandList(true)}, MenuCase{"dnForwardPopupMail", CommandList(true)},
                    MenuCase{"dnForwardPopupCal", CommandList(true)}, MenuCase{"dnForwardPopupTask", CommandList(true)},
                    MenuCase{"dnForwardPopupCalTable", CommandList(true)},
                    MenuCase{"dnForwardPopupContextMail", CommandList(true)},
                    MenuCase{"dnForwardPopupContextTask", CommandList(true)},
                    MenuCase{"dnForwardPopupContextCal", CommandList(true)},
                    MenuCase{"dnForwardPopupContextCalTable", CommandList(true)},
                    MenuCase{"dnForwardPopupContextMulti", CommandList(true)},
                    MenuCase{"dnExportPopup", CommandList(false)}, MenuCase{"dnExportPopupMail", CommandList(false)},
                    MenuCase{"dnExportPopupCal", CommandList(false)}, MenuCase{"dnExportPopupTask", CommandList(false)},
                    MenuCase{"dnExportPopupCalTable", CommandList(false)},
                    MenuCase{"dnExportPopupContextMail", CommandList(false)},
                    MenuCase{"dnExportPopupContextTask", CommandList(false)},
                    MenuCase{"dnExportPopupContextCal", CommandList(false)},
                    MenuCase{"dnExportPopupContextCalTable", CommandList(false)},
                    MenuCase{"dnExportPopupContextMulti", CommandList(false)}, MenuCase{"dnHelpPopup", kHelpList},
                    MenuCase{"dnHelpPopupMail", kHelpList}, MenuCase{"dnHelpPopupTask", kHelpList},
                    MenuCase{"dnHelpPopupCal", kHelpList}, MenuCase{"dnHelpPopupCalTable", kHelpList},
                    // Unlisted ids, and a help menu with a kind no tab has: an empty menu.
                    MenuCase{"dnHelpPopupContextMail", "menu\n"}, MenuCase{"dnExportPopupMAIL", "menu\n"},
                    MenuCase{"", "menu\n"}),
    [](const testing::TestParamInfo<MenuCase>& info) {
        // gtest needs a nonempty test name, so the case with the empty id is named EmptyId.
        return info.param.id[0] ? std::string(info.param.id) : std::string("EmptyId");
    });

TEST(RibbonXmlTest, EveryDynamicMenuOfTheDocumentsGivesAMenuWithRows) {
    test::SharedBed bed;
    const auto menus = test::IdsWithCallback(GetCustomUI(bed.so, "Microsoft.Outlook.Explorer"), "getContent", "GetContentXML");
    // There are 3 dynamic menus on each of 4 tabs, 1 in each of 3 item context menus, and 2 in the
    // multiple-items menu, so 12 + 3 + 2 = 17.
    EXPECT_EQ(menus.size(), 4u * 3 + 3 + 2);
    // Each such id must give at least one row with an action, so no dynamic menu of the document
    // opens empty.
    for (const auto& id : menus) EXPECT_FALSE(test::AttributeValues(GetContentXML(id), "onAction").empty()) << id;
}

// The dynamic lists carry no HTML export, although the tables above put a cmdExportHTML button in
// the inspector group and in the context menus.
TEST(RibbonXmlTest, TheListsHaveNoHtmlRow) {
    for (const char* id : {"dnForwardPopup", "dnExportPopup"}) {
        for (const auto& control : test::AttributeValues(GetContentXML(id), "id"))
            EXPECT_EQ(control.find("HTML"), std::string::npos) << control;
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// The schemas the documents are checked against do reject what Office rejects.
TEST(CustomUISchemaTest, RejectsWhatOfficeRejects) {
    // Each broken piece is wrapped in the same valid frame, so only that piece can make the schema
    // check fail.
    const std::string open = std::string("<customUI xmlns=\"") + k2006 + "\"><ribbon><tabs><tab idMso=\"TabMail\">";
    const std::string close = "</tab></tabs></ribbon></customUI>";
    const char* broken[] = {
        // A button in a menu takes its size from the menu.
        "<group id=\"g\"><menu id=\"m\"><button id=\"b\" size=\"large\"/></menu></group>",
        // Ids are unique in a document.
        "<group id=\"g\"><button id=\"b\"/><button id=\"b\"/></group>",
        // A dynamic menu needs its content callback.
        "<group id=\"g\"><dynamicMenu id=\"d\" label=\"x\"/></group>",
        // Sizes are "normal" or "large".
        "<group id=\"g\"><button id=\"b\" size=\"big\"/></group>",
    };
    // The valid case comes first: a large button placed directly in a group passes, so each error
    // below comes from what its piece breaks.
    EXPECT_EQ(test::CustomUISchemaErrors(open + "<group id=\"g\"><button id=\"b\" size=\"large\"/></group>" + close), "");
    for (const char* group : broken) EXPECT_NE(test::CustomUISchemaErrors(open + group + close), "") << group;
    // Context menus came with the 2009/07 schema.
    EXPECT_NE(test::CustomUISchemaErrors(std::string("<customUI xmlns=\"") + k2006 +
                                         "\"><contextMenus><contextMenu idMso=\"ContextMenuMailItem\"/></contextMenus></customUI>"),
              "");
}

}  // namespace
}  // namespace pw
