/*
 * Builds the customUI XML that fills one of the ribbon's dynamic menus, chosen by the id of the
 * control asking for it. Each of three fixed tables (single item, each item, merged) holds seven
 * format rows. Rows turns a table into buttons, reading each button's id from the FormatCommandIds
 * member that the forward flag picks, so the forward and export lists share labels and differ only
 * in ids and images. Every button names the one action callback, whose dispatcher matches those
 * same ids against the same FormatCommandIds table. Help menus get four fixed buttons instead.
 */
#include "addin/DynamicMenus.h"

#include <algorithm>
#include <string_view>

#include "addin/CustomUINamespaces.h"
#include "addin/FormatCommandIds.h"
#include "addin/XmlText.h"

namespace pw {

namespace {

// One row of the forward and export lists: the format whose ids it shows, and its images.
struct ListRow {
    // Points into the format command table, so the ids written here are the ones the dispatcher
    // compares.
    const FormatCommandIds* ids;
    const char* label;
    // Image names for a forward list and an export list; an empty text is passed on to the button
    // as it is.
    const char* forwardImage;
    const char* exportImage;
};

// The rows' order is the order of the buttons in the menu; each table has exactly seven rows, the
// size Rows takes.
constexpr ListRow kSingleRows[] = {
    {&CommandIdsOf(word::wdFormatPDF), "As Portable Document (PDF)", "SendAsPdfAttachment", "SaveAsPDF"},
    {&CommandIdsOf(word::wdFormatXPS), "As Microsoft XPS", "SendAsXpsAttachment", "SaveAsXPS"},
    {&CommandIdsOf(word::wdFormatDocumentDefault), "As Word Document 2007", "SaveDocumentTask", "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatDocument97), "As Word Document (DOC)", "SaveDocumentTask", "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatWebArchive), "As web-archive single file (MHT)", "", ""},
    {&CommandIdsOf(word::wdFormatRTF), "As Rich Text", "", ""},
    {&CommandIdsOf(word::wdFormatOpenDocumentText), "As ODT Document", "", ""},
};

// Written under the multiple-item visibility callback, as the merge rows are.
constexpr ListRow kEachRows[] = {
    {&CommandIdsOf(word::wdFormatPDF), "Each item to Adobe Portable document (*.pdf)", "SendAsPdfAttachment",
     "SaveAsPDF"},
    {&CommandIdsOf(word::wdFormatXPS), "Each item to Paper Specification document (*.xps)", "SendAsXpsAttachment",
     "SaveAsXPS"},
    {&CommandIdsOf(word::wdFormatDocumentDefault), "Each item to Word 2007 (*.docx)", "SaveDocumentTask",
     "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatDocument97), "Each item to Word document (*.doc)", "SaveDocumentTask",
     "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatWebArchive), "Each item to Web Archive document (*.mht)", "", ""},
    {&CommandIdsOf(word::wdFormatRTF), "Each item to Rich Text (*.rtf)", "", ""},
    {&CommandIdsOf(word::wdFormatOpenDocumentText), "Each item to Open Document (*.odt)", "", ""},
};

constexpr ListRow kMergeRows[] = {
    {&CommandIdsOf(word::wdFormatPDF), "Merge selected items to a single Adobe Portable document (*.pdf)",
     "SendAsPdfAttachment", "SaveAsPDF"},
    {&CommandIdsOf(word::wdFormatXPS), "Merge selected items to a single Paper Specification document (*.xps)",
     "SendAsXpsAttachment", "SaveAsXPS"},
    {&CommandIdsOf(word::wdFormatDocumentDefault), "Merge selected items to a Word 2007 Document (*.docx)",
     "SaveDocumentTask", "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatDocument97), "Merge selected items to a single Word document (*.doc)",
     "SaveDocumentTask", "SaveDocumentTask"},
    {&CommandIdsOf(word::wdFormatWebArchive), "Merge selected items to a single web-archive document (*.mht)", "",
     ""},
    {&CommandIdsOf(word::wdFormatRTF), "Merge selected items to a single Rich Text (*.rtf)", "", ""},
    {&CommandIdsOf(word::wdFormatOpenDocumentText), "Merge selected items to a single Open Document (*.odt)", "",
     ""},
};

// The ten control ids whose menu lists the forward commands.
constexpr std::string_view kForwardMenus[] = {
    "dnForwardPopup",           "dnForwardPopupMail",         "dnForwardPopupCal",
    "dnForwardPopupTask",       "dnForwardPopupCalTable",     "dnForwardPopupContextMail",
    "dnForwardPopupContextTask", "dnForwardPopupContextCal",  "dnForwardPopupContextCalTable",
    "dnForwardPopupContextMulti",
};

// The ten control ids whose menu lists the export commands.
constexpr std::string_view kExportMenus[] = {
    "dnExportPopup",           "dnExportPopupMail",         "dnExportPopupCal",
    "dnExportPopupTask",       "dnExportPopupCalTable",     "dnExportPopupContextMail",
    "dnExportPopupContextTask", "dnExportPopupContextCal",  "dnExportPopupContextCalTable",
    "dnExportPopupContextMulti",
};

// The five control ids whose menu lists the help buttons.
constexpr std::string_view kHelpMenus[] = {
    "dnHelpPopup", "dnHelpPopupMail", "dnHelpPopupTask", "dnHelpPopupCal", "dnHelpPopupCalTable",
};

template <std::size_t N>
bool OneOf(const std::string& id, const std::string_view (&ids)[N]) {
    // An exact, case-sensitive, linear comparison of the std::string with each string_view.
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A family's id: the member of FormatCommandIds that holds it.
using CommandFamily = const char* FormatCommandIds::*;

// The array's size is part of the parameter type, so a table of any other length will not compile
// here. For example, kEachRows with forward false gives the PDF row the id
// CommandIdsOf(wdFormatPDF).exportEach and the image SaveAsPDF.
std::string Rows(const ListRow (&rows)[7], bool forward, CommandFamily forwardFamily, CommandFamily exportFamily,
                 const char* visibility) {
    std::string text;
    for (const ListRow& row : rows) {
        // The flag picks which member pointer is applied to the row's command ids, and which image
        // is used.
        text += XmlEmpty("button", {{"id", row.ids->*(forward ? forwardFamily : exportFamily)},
                                    {"label", row.label},
                                    {"imageMso", forward ? row.forwardImage : row.exportImage},
                                    {"getVisible", visibility},
                                    {"onAction", kActionCallback}});
    }
    return text;
}

// Seven single-item rows, seven "each item" rows and seven merge rows, split by two separators.
std::string CommandList(bool forward) {
    // Gives the separator ids sepForward1 and sepForward2, or sepExport1 and sepExport2.
    const std::string separator = forward ? "sepForward" : "sepExport";
    // Single-item rows use the single-item visibility callback; each-item and merge rows use the
    // multiple-item one. Visibility is therefore decided group by group.
    return Rows(kSingleRows, forward, &FormatCommandIds::forward, &FormatCommandIds::exportCurrent,
                kSingleVisibleCallback) +
           XmlEmpty("menuSeparator", {{"id", separator + "1"}}) +
           Rows(kEachRows, forward, &FormatCommandIds::forwardEach, &FormatCommandIds::exportEach,
                kMultipleVisibleCallback) +
           XmlEmpty("menuSeparator", {{"id", separator + "2"}}) +
           Rows(kMergeRows, forward, &FormatCommandIds::forwardMerged, &FormatCommandIds::exportMerged,
                kMultipleVisibleCallback);
}

// Four buttons whose ids the dispatcher maps to the help document, two web pages and the about
// box; the about button has no image.
std::string HelpList() {
    return XmlEmpty("button", {{"id", "cmdHelpTopics"}, {"label", "Help Topics"}, {"imageMso", "Help"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("button", {{"id", "cmdVideoTour"}, {"label", "Video Tour"}, {"imageMso", "MovieFromFileInsert"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("button", {{"id", "cmdProductPage"}, {"label", "Home page"}, {"imageMso", "HyperlinkInsert"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("button", {{"id", "cmdAbout"}, {"label", "About Parchwise"}, {"onAction", kActionCallback}});
}

}  // namespace

std::string GetContentXML(const std::string& controlId) {
    std::string children;
    // The three id lists share no id, so the order of these tests does not change the result.
    if (OneOf(controlId, kForwardMenus)) children = CommandList(true);
    else if (OneOf(controlId, kExportMenus)) children = CommandList(false);
    else if (OneOf(controlId, kHelpMenus)) children = HelpList();
    // An id in none of the lists leaves the children empty, giving a menu element with only its
    // namespace.
    return XmlStart("menu", {{"xmlns", kCustomUI2009}}) + children + XmlEnd("menu");
}

}  // namespace pw
