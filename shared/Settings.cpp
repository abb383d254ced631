#include "shared/Settings.h"

#include "platform/core/IgnoreErr.h"
#include "platform/core/ToInt16.h"
#include "shared/RegistryStore.h"

namespace pw {

namespace {

constexpr const char* kAppName = "RVN";
constexpr const char* kMonitoredFolders = "MonitoredFolders";

struct Option {
    const char* valueName;
    std::int16_t cSettings::*field;  // nothing: the monitored-folder list's place in the order
    const char* defaultText;
};

constexpr Option kReadOrder[] = {
    {"PaperSize", &cSettings::intPaperSize, ""},
    {"Orientation", &cSettings::intPaperOrientation, ""},
    {"SaveAttachments", &cSettings::intSaveAttachments, ""},
    {"OutputToSubFolder", &cSettings::intOutputToSubFolder, "1"},
    {"ExcludeInlineImages", &cSettings::intExcludeInlineImages, ""},
    {"ExcludeHiddenAttachments", &cSettings::intExcludeHiddenAttachments, ""},
    {"intOverwriteAttachments", &cSettings::intOverwriteAttachments, ""},
    {"ExcludeAttachmentsOutputForAuto", &cSettings::intExcludeAttachmentsOutputForAuto, ""},
    {"intAppendPDFOption", &cSettings::intAppendPDFOption, ""},
    {"intExportAttachmentsToPDF", &cSettings::intExportAttachmentsToPDF, "1"},
    {"intAttachmentsPDF", &cSettings::intAttachmentsPDF, ""},
    {"intExcludeAttachmentPDFs", &cSettings::intExcludeAttachmentPDFs, ""},
    {"intIgnoreStylesInHTMLAttachment", &cSettings::intIgnoreStylesInHTMLAttachment, "1"},
};

constexpr Option kWriteOrder[] = {
    {"PaperSize", &cSettings::intPaperSize, nullptr},
    {"Orientation", &cSettings::intPaperOrientation, nullptr},
    {"SaveAttachments", &cSettings::intSaveAttachments, nullptr},
    {"ExcludeInlineImages", &cSettings::intExcludeInlineImages, nullptr},
    {"ExcludeHiddenAttachments", &cSettings::intExcludeHiddenAttachments, nullptr},
    {"OutputToSubFolder", &cSettings::intOutputToSubFolder, nullptr},
    {"intOverwriteAttachments", &cSettings::intOverwriteAttachments, nullptr},
    {"ExcludeAttachmentsOutputForAuto", &cSettings::intExcludeAttachmentsOutputForAuto, nullptr},
    {kMonitoredFolders, nullptr, nullptr},
    {"intAppendPDFOption", &cSettings::intAppendPDFOption, nullptr},
    {"intExportAttachmentsToPDF", &cSettings::intExportAttachmentsToPDF, nullptr},
    {"intAttachmentsPDF", &cSettings::intAttachmentsPDF, nullptr},
    {"intExcludeAttachmentPDFs", &cSettings::intExcludeAttachmentPDFs, nullptr},
    {"intIgnoreStylesInHTMLAttachment", &cSettings::intIgnoreStylesInHTMLAttachment, nullptr},
};

}  // namespace

void cSettings::ReadSettings() {
    bool paperSizeStored = false;
    for (const Option& option : kReadOrder) {
        const auto value = IgnoreErr(option.valueName, [&] {
            return ToInt16(ReadRegistryString(so_, kAppName, option.valueName, option.defaultText));
        });
        if (!value) continue;
        this->*option.field = *value;
        if (option.field == &cSettings::intPaperSize) paperSizeStored = true;
    }

    objMonitoredFolders = std::make_shared<cMonitoredFolders>(so_);
    listAsPartlyLoaded_.reset();
    const auto text =
        IgnoreErr(kMonitoredFolders, [&] { return ReadRegistryString(so_, kAppName, kMonitoredFolders, ""); });
    if (!text) {
        listAsPartlyLoaded_ = objMonitoredFolders->ToString();
    } else if (!text->empty() && !objMonitoredFolders->FromString(*text)) {
        listAsPartlyLoaded_ = objMonitoredFolders->ToString();
    }

    if (!paperSizeStored) intPaperSize = 2;
}

void cSettings::WriteSettings() {
    for (const Option& option : kWriteOrder) {
        if (option.field) {
            IgnoreErr(option.valueName, [&] {
                WriteRegistryString(so_, kAppName, option.valueName, std::to_string(this->*option.field));
            });
            continue;
        }
        if (!objMonitoredFolders) continue;
        const auto text = IgnoreErr("list text", [&] { return objMonitoredFolders->ToString(); });
        if (!text || (listAsPartlyLoaded_ && *text == *listAsPartlyLoaded_)) continue;
        if (IgnoreErr(kMonitoredFolders, [&] { WriteRegistryString(so_, kAppName, kMonitoredFolders, *text); }))
            listAsPartlyLoaded_.reset();
    }
}

}  // namespace pw
