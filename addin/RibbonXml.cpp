#include "addin/RibbonXml.h"

#include "addin/CustomUINamespaces.h"
#include "addin/FormatCommandIds.h"
#include "addin/XmlText.h"
#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "shared/ReportedRun.h"

namespace pw {

namespace {

struct InspectorButton {
    const char* id;
    const char* label;
    const char* screentip;
    const char* imageMso;
};

constexpr InspectorButton kInspectorForward[] = {
    {CommandIdsOf(word::wdFormatPDF).forward, "As Adobe Portable document (*.pdf)",
     "Convert the current item to an Adobe Portable document (*.pdf) and forward", ""},
    {CommandIdsOf(word::wdFormatXPS).forward, "As Paper Specification document (*.xps)",
     "Convert the current item to a Paper Specification document (*.xps) and forward", ""},
    {CommandIdsOf(word::wdFormatDocument97).forward, "As Word document (*.doc)",
     "Convert the current item to a Word document (*.doc) and forward", "FileSaveAsWord97_2003"},
    {CommandIdsOf(word::wdFormatDocumentDefault).forward, "As Word 2007 Format (*.docx)",
     "Convert the current item to a Word 2007 (*.docx) document and forward", ""},
    {CommandIdsOf(word::wdFormatWebArchive).forward, "As web-archive document (*.mht)",
     "Convert the current item to a web-archive document (*.mht) and forward", ""},
    {CommandIdsOf(word::wdFormatRTF).forward, "As Rich Text (*.rtf)",
     "Convert the current item to a Rich Text (*.rtf) document and forward", ""},
    {CommandIdsOf(word::wdFormatOpenDocumentText).forward, "As OpenDocument (*.odt)",
     "Convert the current item to a OpenDocument (*.odt) and forward", ""},
};

constexpr InspectorButton kInspectorExport[] = {
    {CommandIdsOf(word::wdFormatPDF).exportCurrent, "As Adobe Portable document (*.pdf)",
     "Export the current item to an Adobe Portable document (*.pdf)", ""},
    {CommandIdsOf(word::wdFormatXPS).exportCurrent, "As Paper Specification document (*.xps)",
     "Export the current item to a Paper Specification document (*.xps)", ""},
    {CommandIdsOf(word::wdFormatDocument97).exportCurrent, "As Word document (*.doc)",
     "Export the current item to a Word document (*.doc)", "FileSaveAsWord97_2003"},
    {CommandIdsOf(word::wdFormatDocumentDefault).exportCurrent, "As Word 2007 Format (*.docx)",
     "Export the current item to Word 2007 (*.docx) Document", ""},
    {CommandIdsOf(word::wdFormatWebArchive).exportCurrent, "As web-archive document (*.mht)",
     "Export the current item to a web-archive document (*.mht)", ""},
    {CommandIdsOf(word::wdFormatFilteredHTML).exportCurrent, "As filtered web-page (*.htm)",
     "Export the current item to a filtered web document (*.htm)", "FileNewWebPage"},
    {CommandIdsOf(word::wdFormatRTF).exportCurrent, "As Rich Text (*.rtf)",
     "Export the current item to a Rich Text (*.rtf) document", ""},
    {CommandIdsOf(word::wdFormatOpenDocumentText).exportCurrent, "As OpenDocument (*.odt)",
     "Export the current item to an OpenDocument (*.odt)", ""},
};

// The inspector tab each item type's group goes on, its group id and the built-in group it follows.
struct InspectorPlace {
    const char* itemType;
    const char* tab;
    const char* group;
    const char* anchor;
};

constexpr InspectorPlace kInspectorPlaces[] = {
    {"Mail", "TabReadMessage", "PWXMailInspector", "GroupRespond"},
    {"Post", "TabReadMessage", "PWXPostInspector", "GroupRespond"},
    {"Appointment", "TabAppointment", "PWXPostInspector", "GroupSend"},
    {"Task", "TabTask", "PWXPostInspector", "GroupSend"},
};

struct ExplorerTab {
    const char* tab;
    const char* group;
    const char* anchor;
    const char* kind;
};

constexpr ExplorerTab kExplorerTabs[] = {
    {"TabMail", "PWXExplorerMail", "GroupMailNew", "Mail"},
    {"TabCalendar", "PWXExplorerCalendar", "GroupCalendarNew", "Cal"},
    {"TabTasks", "PWXExplorerTask", "GroupTasksNew", "Task"},
    {"TabCalendarTableView", "PWXOExplorerCalendarTable", "GroupCalendarNew", "CalTable"},
};

struct RibbonItemType {
    const char* ribbonId;
    const char* itemType;
};

constexpr RibbonItemType kRibbonItemTypes[] = {
    {"Microsoft.Outlook.Mail.Read", "Mail"},       {"Microsoft.Outlook.Response.Read", "Post"},
    {"Microsoft.Outlook.Post.Read", "Post"},       {"Microsoft.Outlook.Appointment", "Appointment"},
    {"Microsoft.Outlook.Task", "Task"},            {"Microsoft.Outlook.Explorer", "Explorer"},
};

std::string InspectorMenu(const char* id, const char* label, const char* image, const InspectorButton* first,
                          const InspectorButton* last) {
    std::string text = XmlStart("menu", {{"id", id}, {"size", "large"}, {"label", label}, {"imageMso", image}});
    for (const InspectorButton* button = first; button != last; ++button) {
        text += XmlEmpty("button", {{"id", button->id},
                                    {"label", button->label},
                                    {"screentip", button->screentip},
                                    {"onAction", kActionCallback},
                                    {"imageMso", button->imageMso}});
    }
    return text + XmlEnd("menu");
}

std::string MailTaskAppointmentUI(SharedObjects& so, const InspectorPlace& place) {
    return RunReported(so, "MailTaskAppointmentUI", {}, [&](Procedure& proc) {
        proc.at(10);
        std::string text = XmlStart("customUI", {{"xmlns", kCustomUI2006}, {"onLoad", kLoadCallback}}) +
                           XmlStart("ribbon") + XmlStart("tabs") + XmlStart("tab", {{"idMso", place.tab}});
        proc.at(20);
        text += XmlStart("group", {{"id", place.group}, {"label", "Parchwise"}, {"insertAfterMso", place.anchor}});
        proc.at(30);
        text += InspectorMenu("menuForward", "Attach and Forward", "AttachItem", std::begin(kInspectorForward),
                              std::end(kInspectorForward));
        proc.at(40);
        text += InspectorMenu("menuExport", "Export", "SourceControlCheckOut", std::begin(kInspectorExport),
                              std::end(kInspectorExport));
        proc.at(50);
        text += XmlEmpty("button", {{"id", "cmdAppendPDF"},
                                    {"size", "large"},
                                    {"label", "Add to an existing PDF..."},
                                    {"screentip", "Add the current Outlook item to an existing PDF file"},
                                    {"onAction", kActionCallback},
                                    {"imageMso", "PageBreakInsertOrRemove"}});
        proc.at(60);
        return text + XmlEnd("group") + XmlEnd("tab") + XmlEnd("tabs") + XmlEnd("ribbon") + XmlEnd("customUI");
    });
}

std::string ExplorerUI(SharedObjects& so) {
    return RunReported(so, "Addin.ExplorerUI", {}, [&](Procedure& proc) {
        proc.at(10);
        std::string text = XmlStart("customUI", {{"xmlns", kCustomUI2009}, {"onLoad", kLoadCallback}}) +
                           XmlStart("ribbon") + XmlStart("tabs");
        proc.at(20);
        for (const ExplorerTab& tab : kExplorerTabs) {
            text += XmlStart("tab", {{"idMso", tab.tab}}) +
                    XmlStart("group", {{"id", tab.group}, {"label", "Parchwise"}, {"insertBeforeMso", tab.anchor}}) +
                    GetStandardXML(tab.kind) + XmlEnd("group") + XmlEnd("tab");
        }
        proc.at(30);
        text += XmlEnd("tabs") + XmlEnd("ribbon") + XmlStart("contextMenus");
        proc.at(40);
        text += XmlStart("contextMenu", {{"idMso", "ContextMenuMailItem"}}) + GetContextMenus("Mail") +
                XmlEnd("contextMenu");
        text += XmlStart("contextMenu", {{"idMso", "ContextMenuCalendarItem"}}) + GetContextMenus("Cal") +
                XmlEnd("contextMenu");
        text += XmlStart("contextMenu", {{"idMso", "ContextMenuTaskItem"}}) + GetContextMenus("Task") +
                XmlEnd("contextMenu");
        text += XmlStart("contextMenu", {{"idMso", "ContextMenuMultipleItems"}}) + GetMultipleItemsContextMenu() +
                XmlEnd("contextMenu");
        proc.at(50);
        return text + XmlEnd("contextMenus") + XmlEnd("customUI");
    });
}

}  // namespace

std::string GetCustomUI(SharedObjects& so, const std::string& ribbonId) {
    // Outlook is told nothing: a ribbon the add-in cannot build simply gets no controls.
    const auto ui = IgnoreErr("build the ribbon", [&] {
        for (const RibbonItemType& row : kRibbonItemTypes) {
            if (ribbonId == row.ribbonId) return fncBuildUI(so, row.itemType);
        }
        return std::string();
    });
    return ui.value_or(std::string());
}

std::string fncBuildUI(SharedObjects& so, const std::string& itemType) {
    return RunReported(so, "Addin.2007UI", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        for (const InspectorPlace& place : kInspectorPlaces) {
            if (itemType == place.itemType) return MailTaskAppointmentUI(so, place);
        }
        proc.at(20);
        if (itemType == "Explorer") return ExplorerUI(so);
        return {};
    });
}

std::string GetStandardXML(const std::string& kind) {
    return XmlEmpty("button", {{"id", "cmdAddToExistingPDF" + kind},
                               {"size", "large"},
                               {"label", "Add to existing PDF..."},
                               {"imageMso", "PageBreakInsertOrRemove"},
                               {"screentip", "Add the current Outlook item to an existing PDF file"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnForwardPopup" + kind},
                                    {"size", "large"},
                                    {"label", "Attach and Forward..."},
                                    {"getContent", kContentCallback},
                                    {"invalidateContentOnDrop", "true"},
                                    {"imageMso", "AttachItem"}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnExportPopup" + kind},
                                    {"size", "large"},
                                    {"label", "Export..."},
                                    {"getContent", kContentCallback},
                                    {"invalidateContentOnDrop", "true"},
                                    {"imageMso", "SourceControlCheckOut"}}) +
           XmlEmpty("separator", {{"id", "sepMail1" + kind}}) +
           XmlEmpty("button", {{"id", "cmdSettings" + kind},
                               {"size", "normal"},
                               {"label", "Output Settings"},
                               {"imageMso", "ComAddInsDialog"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("button", {{"id", "cmdAutomation" + kind},
                               {"size", "normal"},
                               {"label", "Automation Options"},
                               {"imageMso", "AdministrationHome"},
                               {"onAction", kActionCallback}}) +
           XmlEmpty("separator", {{"id", "sepMail2" + kind}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnHelpPopup" + kind},
                                    {"size", "large"},
                                    {"label", "Help"},
                                    {"getContent", kContentCallback},
                                    {"imageMso", "Help"}});
}

std::string GetContextMenus(const std::string& kind) {
    struct Row {
        const char* id;  // the folder kind is added
        const char* image;
        const char* label;
    };
    static constexpr Row kRows[] = {
        {CommandIdsOf(word::wdFormatPDF).exportCurrent, "SaveAsPDF", "As Portable Document (PDF)"},
        {CommandIdsOf(word::wdFormatXPS).exportCurrent, "SaveAsXPS", "As Microsoft XPS"},
        {CommandIdsOf(word::wdFormatDocumentDefault).exportCurrent, "SaveDocumentTask", "As Word Document 2007"},
        {CommandIdsOf(word::wdFormatDocument97).exportCurrent, "SaveDocumentTask", "As Word Document (DOC)"},
        {CommandIdsOf(word::wdFormatFilteredHTML).exportCurrent, "", "As filtered web page (HTML)"},
        {CommandIdsOf(word::wdFormatWebArchive).exportCurrent, "", "As web-archive single file (MHT)"},
        {CommandIdsOf(word::wdFormatRTF).exportCurrent, "", "As Rich Text"},
        {CommandIdsOf(word::wdFormatOpenDocumentText).exportCurrent, "", "As ODT Document"},
    };
    std::string text = XmlEmpty("menuSeparator", {{"id", "cmdGap" + kind}});
    for (const Row& row : kRows) {
        text += XmlEmpty("button", {{"id", row.id + kind},
                                    {"imageMso", row.image},
                                    {"label", row.label},
                                    {"onAction", kActionCallback}});
    }
    return text + XmlEmpty("menuSeparator", {{"id", "sepExport3" + kind}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnForwardPopupContext" + kind},
                                    {"label", "Attach and Foward..."},
                                    {"getContent", kContentCallback},
                                    {"invalidateContentOnDrop", "true"},
                                    {"imageMso", "AttachItem"}});
}

std::string GetMultipleItemsContextMenu() {
    return XmlEmpty("menuSeparator", {{"id", "cmdMultipleItemsGap"}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnExportPopupContextMulti"},
                                    {"label", "Export to File..."},
                                    {"getContent", kContentCallback},
                                    {"invalidateContentOnDrop", "true"},
                                    {"imageMso", "SourceControlCheckOut"}}) +
           XmlEmpty("dynamicMenu", {{"id", "dnForwardPopupContextMulti"},
                                    {"label", "Attach and Forward..."},
                                    {"getContent", kContentCallback},
                                    {"invalidateContentOnDrop", "true"},
                                    {"imageMso", "AttachItem"}});
}

}  // namespace pw
