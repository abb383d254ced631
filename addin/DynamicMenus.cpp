#include "addin/DynamicMenus.h"

#include <algorithm>
#include <string_view>

#include "addin/CustomUINamespaces.h"
#include "addin/XmlText.h"

namespace pw {

namespace {

// One row of the forward and export lists: the id after "cmdForward" or "cmdExport", and its images.
struct ListRow {
    const char* stem;
    const char* label;
    const char* forwardImage;
    const char* exportImage;
};

constexpr ListRow kSingleRows[] = {
    {"PDF", "As Portable Document (PDF)", "SendAsPdfAttachment", "SaveAsPDF"},
    {"XPS", "As Microsoft XPS", "SendAsXpsAttachment", "SaveAsXPS"},
    {"DOCX", "As Word Document 2007", "SaveDocumentTask", "SaveDocumentTask"},
    {"DOC", "As Word Document (DOC)", "SaveDocumentTask", "SaveDocumentTask"},
    {"MHT", "As web-archive single file (MHT)", "", ""},
    {"RTF", "As Rich Text", "", ""},
    {"ODT", "As ODT Document", "", ""},
};

constexpr ListRow kEachRows[] = {
    {"PDF_multi", "Each item to Adobe Portable document (*.pdf)", "SendAsPdfAttachment", "SaveAsPDF"},
    {"XPS_multi", "Each item to Paper Specification document (*.xps)", "SendAsXpsAttachment", "SaveAsXPS"},
    {"DOCX_multi", "Each item to Word 2007 (*.docx)", "SaveDocumentTask", "SaveDocumentTask"},
    {"DOC_multi", "Each item to Word document (*.doc)", "SaveDocumentTask", "SaveDocumentTask"},
    {"MHT_multi", "Each item to Web Archive document (*.mht)", "", ""},
    {"RTF_multi", "Each item to Rich Text (*.rtf)", "", ""},
    {"ODT_multi", "Each item to Open Document (*.odt)", "", ""},
};

constexpr ListRow kMergeRows[] = {
    {"MergeAllPDF", "Merge selected items to a single Adobe Portable document (*.pdf)", "SendAsPdfAttachment",
     "SaveAsPDF"},
    {"MergeAllXPS", "Merge selected items to a single Paper Specification document (*.xps)", "SendAsXpsAttachment",
     "SaveAsXPS"},
    {"MergeDOCX", "Merge selected items to a Word 2007 Document (*.docx)", "SaveDocumentTask", "SaveDocumentTask"},
    {"MergeAllDoc", "Merge selected items to a single Word document (*.doc)", "SaveDocumentTask", "SaveDocumentTask"},
    {"MergeAllMHT", "Merge selected items to a single web-archive document (*.mht)", "", ""},
    {"MergeRTF", "Merge selected items to a single Rich Text (*.rtf)", "", ""},
    {"MergeODT", "Merge selected items to a single Open Document (*.odt)", "", ""},
};

constexpr std::string_view kForwardMenus[] = {
    "dnForwardPopup",           "dnForwardPopupMail",         "dnForwardPopupCal",
    "dnForwardPopupTask",       "dnForwardPopupCalTable",     "dnForwardPopupContextMail",
    "dnForwardPopupContextTask", "dnForwardPopupContextCal",  "dnForwardPopupContextCalTable",
    "dnForwardPopupContextMulti",
};

constexpr std::string_view kExportMenus[] = {
    "dnExportPopup",           "dnExportPopupMail",         "dnExportPopupCal",
    "dnExportPopupTask",       "dnExportPopupCalTable",     "dnExportPopupContextMail",
    "dnExportPopupContextTask", "dnExportPopupContextCal",  "dnExportPopupContextCalTable",
    "dnExportPopupContextMulti",
};

constexpr std::string_view kHelpMenus[] = {
    "dnHelpPopup", "dnHelpPopupMail", "dnHelpPopupTask", "dnHelpPopupCal", "dnHelpPopupCalTable",
};

template <std::size_t N>
bool OneOf(const std::string& id, const std::string_view (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

std::string Rows(const ListRow (&rows)[7], const std::string& prefix, bool forward, const char* visibility) {
    std::string text;
    for (const ListRow& row : rows) {
        const std::string id = prefix + row.stem;
        text += XmlEmpty("button", {{"id", id},
                                    {"label", row.label},
                                    {"imageMso", forward ? row.forwardImage : row.exportImage},
                                    {"getVisible", visibility},
                                    {"onAction", kActionCallback}});
    }
    return text;
}

// Seven single-item rows, seven "each item" rows and seven merge rows, split by two separators.
std::string CommandList(bool forward) {
    const std::string prefix = forward ? "cmdForward" : "cmdExport";
    const std::string separator = forward ? "sepForward" : "sepExport";
    return Rows(kSingleRows, prefix, forward, kSingleVisibleCallback) +
           XmlEmpty("menuSeparator", {{"id", separator + "1"}}) +
           Rows(kEachRows, prefix, forward, kMultipleVisibleCallback) +
           XmlEmpty("menuSeparator", {{"id", separator + "2"}}) +
           Rows(kMergeRows, prefix, forward, kMultipleVisibleCallback);
}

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
    if (OneOf(controlId, kForwardMenus)) children = CommandList(true);
    else if (OneOf(controlId, kExportMenus)) children = CommandList(false);
    else if (OneOf(controlId, kHelpMenus)) children = HelpList();
    return XmlStart("menu", {{"xmlns", kCustomUI2009}}) + children + XmlEnd("menu");
}

}  // namespace pw
