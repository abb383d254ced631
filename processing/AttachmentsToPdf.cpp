#include "processing/AttachmentsToPdf.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/office/Word.h"
#include "processing/AttachmentMergers.h"
#include "processing/FileTypes.h"
#include "processing/HtmlStyles.h"
#include "processing/MergerCommandLine.h"
#include "processing/PathParts.h"
#include "processing/TemporaryFiles.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/ReportedRun.h"
#include "shared/Settings.h"

namespace pw {

namespace {

enum AttachmentMode : std::int16_t { kIndividual = 0, kMerged = 1, kAppended = 2 };

constexpr const char* kSubfolderEnding = "_Attachments_PDF";
constexpr const char* kMergedEnding = "_AttachmentsMerged.pdf";
constexpr const char* kPdf = ".pdf";
// A name already taken beside the output gets a number from 111 to 998; a drawn name that is taken
// as well is drawn again, this many times at most.
constexpr int kNameDraws = 100;

// One attachment PDF of the list: a converted PDF, the copy of a PDF attachment, or (merged and
// appended modes) the PDF attachment itself, which the merger is told about by its marker.
struct Entry {
    std::string path;
    bool marked = false;
};

std::string ListOf(const std::vector<Entry>& entries) {
    std::string list;
    for (const Entry& entry : entries) {
        if (!list.empty()) list += "\r\n";
        list += entry.path;
        if (entry.marked) list += kPasswordMarker;
    }
    return list;
}

// `plain` when no file has that name, else "<folder>/<base>_<111..998>.pdf" drawn until one is
// free; empty when every draw was taken. Nothing of the user's beside the output is written over.
std::string FreeName(ProcessRun& run, const std::string& plain, const std::string& folder, const std::string& base) {
    auto& fso = Fso(run.so);
    if (!fso.FileExists(plain)) return plain;
    for (int draw = 0; draw < kNameDraws; ++draw) {
        const std::string numbered =
            files::PathJoin(folder, base + "_" + std::to_string(RandomNumber(run.so, 111, 999)) + kPdf);
        if (!fso.FileExists(numbered)) return numbered;
    }
    return {};
}

// Where a converter writes (it adds ".pdf"): the temporary folder when the merger takes the PDFs,
// else beside the output.
std::string ConversionTarget(ProcessRun& run, const std::string& outputFolder, const std::string& base, bool toMerger) {
    if (toMerger) {
        return files::PathJoin(StripTrailingSlash(TemporaryPath(run.so)),
                               base + "_" + std::to_string(RandomNumber(run.so, 111111, 999999)));
    }
    const std::string name = FreeName(run, files::PathJoin(outputFolder, base + kPdf), outputFolder, base);
    if (name.empty())
        throw Err(errnum::FileAlreadyExists, "No free name for " + base + kPdf + " in " + outputFolder, "QLXParchwise");
    return name.substr(0, name.size() - std::string_view(kPdf).size());
}

std::string Convert(ProcessRun& run, const std::string& path, const std::string& name, std::string target) {
    const AttachmentConverters& converters = run.attachmentConverters;
    if (IsExcelFileType(name)) return converters.excel(run, path, target, word::wdFormatPDF, false);
    // PowerPoint is quit after every presentation.
    if (IsPowerPointFileType(name)) return converters.powerPoint(run, path, target, word::wdFormatPDF, true);
    if (IsImageFileType(name)) return converters.image(run, name, path, target, word::wdFormatPDF);
    if (Settings(run.so).intIgnoreStylesInHTMLAttachment != 0 && IsHtmlFileType(name)) subRemoveHtmlStyles(run, path);
    return converters.word(run, path, target, word::wdFormatPDF, false);
}

// A PDF attachment beside the output: a copy under its own name, or a numbered one when that is
// taken. Errors are ignored: an attachment that cannot be copied adds nothing.
std::optional<Entry> CopyPdfAttachment(ProcessRun& run, const std::string& path, const std::string& name,
                                       const std::string& outputFolder) {
    const auto copy = IgnoreErr("copy the PDF attachment", [&] {
        const std::string destination =
            FreeName(run, files::PathJoin(outputFolder, name), outputFolder, GetFileBaseName(path));
        if (destination.empty()) throw Err(errnum::FileAlreadyExists, "File already exists", "QLXParchwise");
        Fso(run.so).CopyFile(path, destination, false);
        return destination;
    });
    if (!copy) return std::nullopt;
    return Entry{*copy, false};
}

// The folder whose files are converted: the attachment folder itself when it lies in the temporary
// folder, where the add-in saved the attachments for this run. A folder anywhere else is the user's,
// read and never changed: its files are converted from copies in a folder of the run's own, as the
// conversion deletes, rewrites and writes beside what it converts.
std::string WorkingAttachmentFolder(ProcessRun& run, const std::string& attachmentFolder) {
    if (LiesInTemporaryFolder(run.so, attachmentFolder)) return attachmentFolder;
    auto& fso = Fso(run.so);
    const std::string copy = MakeRunFolder(run, "_Attachments");
    for (const std::string& file : fso.GetFolderFiles(attachmentFolder))
        fso.CopyFile(file, files::PathJoin(copy, GetFileNameFromPath(file)), false);
    return copy;
}

}  // namespace

std::string AttachmentsToPDF(ProcessRun& run, const std::string& document, const std::string& attachmentFolder,
                             std::int32_t format, const std::string& mergedPdf) {
    SharedObjects& so = run.so;
    return RunReported(so, "Main.AttachmentsToPDF", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        const cSettings& settings = Settings(so);
        if (run.gblnForward && settings.intExcludeAttachmentPDFs != 0) return {};
        proc.at(20);
        if (attachmentFolder.empty() || format != word::wdFormatPDF || settings.intExportAttachmentsToPDF == 0)
            return {};
        FileModule::Initialize(so);
        auto& fso = Fso(so);
        if (!fso.FolderExists(attachmentFolder)) return {};

        // Attachments go beside their item's document: without a written document, or a base path
        // naming no folder, they would land in the file system's root.
        proc.at(30);
        const std::string basePath = mergedPdf.empty() ? document : mergedPdf;
        if (document.empty() || !fso.FileExists(document) || GetFolderOfPath(basePath).empty()) return {};
        const std::string baseFolder = StripTrailingSlash(GetFolderOfPath(basePath));
        const std::string baseName = GetFileBaseName(GetLastPathElement(basePath));

        proc.at(40);
        std::string outputFolder;
        switch (settings.intAttachmentsPDF) {
        case kIndividual:
        case kMerged:
            outputFolder = settings.intOutputToSubFolder != 0
                               ? files::PathJoin(baseFolder, baseName + kSubfolderEnding)
                               : baseFolder;
            break;
        case kAppended: break;
        default: outputFolder = baseFolder; break;
        }

        proc.at(50);
        const std::string workingFolder = WorkingAttachmentFolder(run, attachmentFolder);
        const bool madeOutputFolder = !outputFolder.empty() && !fso.FolderExists(outputFolder);
        if (madeOutputFolder && !IgnoreErr("create the output folder", [&] { fso.CreateFolder(outputFolder); }))
            return {};

        proc.at(60);
        const std::string result = ConvertAttachmentsToPDF(run, workingFolder, outputFolder, document);
        // A subfolder that got no PDF, and gets none from a merger, would only be an empty folder
        // beside the user's document.
        if (madeOutputFolder && !AttachmentMergerStarted(run, document)) {
            IgnoreErr("remove the empty output folder", [&] {
                if (std::filesystem::is_empty(outputFolder)) fso.DeleteFolder(outputFolder, true);
            });
        }
        return result;
    });
}

std::string ConvertAttachmentsToPDF(ProcessRun& run, const std::string& attachmentFolder,
                                    const std::string& outputFolder, const std::string& document) {
    SharedObjects& so = run.so;
    return RunReported(so, "Main.ConvertAttachmentsToPDF", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        const std::int16_t mode = Settings(so).intAttachmentsPDF;
        const bool toMerger = mode == kMerged || mode == kAppended;
        FileModule::Initialize(so);
        auto& fso = Fso(so);

        // Listed once, before anything is written into the folder (the image route re-saves
        // pictures there, an HTML attachment is rewritten there), and in name order.
        proc.at(20);
        std::vector<std::string> files;
        if (fso.FolderExists(attachmentFolder))
            files = IgnoreErr("list the attachments", [&] { return fso.GetFolderFiles(attachmentFolder); })
                        .value_or(std::vector<std::string>{});
        std::sort(files.begin(), files.end());

        std::vector<Entry> entries;
        for (const std::string& path : files) {
            const std::string name = GetFileNameFromPath(path);
            if (!IsSupportedFileType(name)) continue;
            if (LowerBareExtension(name) != "pdf") {
                proc.at(30);
                const std::string target = ConversionTarget(run, outputFolder, GetFileBaseName(path), toMerger);
                proc.at(40);
                const std::string pdf = Convert(run, path, name, target);
                if (!pdf.empty()) entries.push_back({pdf, false});
                // Made in the temporary folder for the merger: the run's to remove if no merger takes it.
                if (!pdf.empty() && toMerger) run.runTemporaries.push_back(pdf);
            } else if (toMerger) {
                entries.push_back({path, true});
            } else {
                proc.at(50);
                if (auto copy = CopyPdfAttachment(run, path, name, outputFolder)) entries.push_back(*copy);
            }
        }

        proc.at(60);
        if (!toMerger) return ListOf(entries);
        std::string target = document;
        std::string itemPdf;
        if (mode == kMerged) {
            target = files::PathJoin(outputFolder, GetFileBaseName(document) + kMergedEnding);
            IgnoreErr("delete the old merged file", [&] { fso.DeleteFile(target, true); });
            itemPdf = document;
        }

        proc.at(70);
        if (mode == kMerged && entries.size() <= 1) {
            // One PDF needs no merging: it becomes the merged file as it is.
            if (!entries.empty())
                IgnoreErr("copy the one attachment PDF", [&] { fso.CopyFile(entries.front().path, target, true); });
            return target;
        }
        if (entries.empty()) return {};
        proc.at(80);
        std::vector<std::string> sources;
        for (const Entry& entry : entries) sources.push_back(entry.path);
        StartAttachmentMerger(
            run, document, sources,
            AttachmentMergerArguments(ListOf(entries), target, run.gblnForward, mode == kAppended, itemPdf));
        return target;
    });
}

void subRemoveHtmlStyles(ProcessRun& run, const std::string& path) {
    // A file that reads as empty (or cannot be read) is left as it is, never emptied.
    const std::string text = ReadFile(run.so, path);
    if (text.empty()) return;
    const std::string cleaned = RemoveStyleElements(text);
    if (cleaned != text) SaveFile(run.so, path, cleaned);
}

}  // namespace pw
