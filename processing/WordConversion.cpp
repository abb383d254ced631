#include "processing/WordConversion.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "platform/core/IgnoreErr.h"
#include "platform/core/StepTimes.h"
#include "platform/core/Procedure.h"
#include "platform/files/PathStyle.h"
#include "platform/office/WordErrors.h"
#include "processing/OfficeCommon.h"
#include "processing/PathParts.h"
#include "processing/QuitWord.h"
#include "processing/TemporaryFiles.h"
#include "shared/DocumentFormats.h"
#include "shared/ErrorReporter.h"
#include "shared/FileNames.h"
#include "shared/Settings.h"

namespace pw {

namespace {

constexpr const char* kLabel = "MSOffice.ConvertRTF2WordDocuments";

// Enough of a file's state to tell whether a save replaced or rewrote it.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    std::int64_t modifiedNs;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size,
                     std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

// The save loop: the output path when a file was written, else empty. A name Word refuses as too
// long is cut once; a refusal after that is a failed save.
std::string SaveDocument(ProcessRun& run, word::Document& document, std::string& destination,
                         const std::string& extension, std::int32_t format, int wordVersion, Procedure& proc) {
    SharedObjects& so = run.so;
    for (bool shortened = false;;) {
        const std::string output = destination + extension;
        proc.at(100);
        const auto before = StampOf(output);
        std::optional<Err> failure;
        try {
            document.SaveAs(output, format);
        } catch (...) {
            failure = CaughtErr();
        }
        // A save that raised and left an earlier file untouched wrote nothing: that file is not the result.
        const bool untouched = failure && before && before == StampOf(output);
        if (!untouched && Fso(so).FileExists(output)) return output;
        if (!failure) return {};
        // Word says no more than that the command failed: a folder that is not there or cannot be
        // written is what the user needs to hear of, not a missing PDF writer.
        if (auto refusal = UnwritableDestination(output, "Word.Application")) {
            ReportError(so, *refusal, proc);
            return {};
        }

        if (failure->number() == word::wderr::CommandFailed && (extension == ".pdf" || extension == ".xps")) {
            OfferPdfWriter(run, wordVersion, "Word");
            return {};
        }
        if (failure->number() == word::wderr::StringTooLong && !shortened) {
            const std::string cut = ShortenedDestination(destination);
            if (!cut.empty()) {
                destination = cut;
                shortened = true;
                continue;
            }
        }
        // The item has no document: the user hears why rather than finding nothing.
        ReportError(so, *failure, proc);
        return {};
    }
}

}  // namespace

std::string WordFormatExtension(std::int32_t format) {
    const DocumentFormat* row = FindDocumentFormat(format);
    return row ? std::string(row->extension) : std::string();
}

std::shared_ptr<word::Application> CreateWordApplication(SharedObjects& so) {
    return CreateApplication<word::Application>(so, {"Word.Application.14", "Word.Application.12", "Word.Application"});
}

std::string ConvertRTF2WordDocuments(ProcessRun& run, const std::string& source, std::string& destination,
                                     std::int32_t format, bool quitWord) {
    SharedObjects& so = run.so;
    // The reuse test: an instance that no longer answers is dropped and a new one made.
    if (run.objWordApp && !IgnoreErr("reuse Word", [&] { run.objWordApp->SetVisible(false); }))
        run.objWordApp.reset();
    if (!run.objWordApp) run.objWordApp = CreateWordApplication(so);
    Procedure proc(kLabel);
    if (!run.objWordApp) {
        // Without Word the item has no document: that is said, not left for the user to find out.
        proc.at(30);
        ReportError(so, Err(errnum::CannotCreateObject, "ActiveX component can't create object", "Word.Application"),
                    proc);
        DeleteUnconvertedSource(run, source);
        return {};
    }

    const std::string extension = WordFormatExtension(format);
    std::string output;
    std::shared_ptr<word::Document> document;
    try {
        proc.at(50);
        const int wordVersion = MajorVersionOf(run.objWordApp->Version(), "Word.Application");
        proc.at(60);
        if (!Fso(so).FileExists(source)) return {};

        // A source that will not open, or a Word that dies opening it, leaves the item without a
        // document: reported like any failure of the save.
        proc.at(70);
        document = run.objWordApp->Documents()->Open(source);
        if (!document) throw ObjectNotSet("the opened document");
        // Two separate steps: a paper size Word refuses must not cost the orientation.
        const auto pageSetup = IgnoreErr("page setup", [&] { return document->PageSetup(); }).value_or(nullptr);
        auto setup = [&]() -> word::PageSetup& {
            if (!pageSetup) throw ObjectNotSet("PageSetup");
            return *pageSetup;
        };
        IgnoreErr("paper size", [&] { setup().SetPaperSize(Settings(so).intPaperSize); });
        IgnoreErr("orientation", [&] { setup().SetOrientation(Settings(so).intPaperOrientation); });
        subEmbedLinkedPictures(*document);
        output = SaveDocument(run, *document, destination, extension, format, wordVersion, proc);
    } catch (...) {
        ReportError(so, CaughtErr(), proc);
        output.clear();
    }

    if (document) IgnoreErr("close", [&] { document->Close(word::wdDoNotSaveChanges); });
    if (quitWord) QuitWord(run.objWordApp);
    StepTimes::Span timed(run.stepTimes.get(), "cleanup");
    subDeleteConvertedSource(run, source);
    return output;
}

void subDeleteConvertedSource(ProcessRun& run, const std::string& source) noexcept {
    SharedObjects& so = run.so;
    const auto inTemp = IgnoreErr("where the source lies", [&] { return LiesInTemporaryFolder(so, source); });
    if (!inTemp.value_or(false)) return;
    const auto base = IgnoreErr("base name", [&] { return Fso(so).GetBaseName(source); });
    const std::string folder = StripTrailingSlash(GetFolderPart(source));
    IgnoreErr("delete the source", [&] { Fso(so).DeleteFile(source, true); });
    if (!base || base->empty()) return;
    IgnoreErr("delete the picture folder", [&] { Fso(so).DeleteFolder(files::PathJoin(folder, *base + "_files"), true); });
    IgnoreErr("delete the folder of the base name", [&] { Fso(so).DeleteFolder(files::PathJoin(folder, *base), true); });
}

void subEmbedLinkedPictures(word::Document& document) noexcept {
    auto embed = [&](const std::shared_ptr<word::LinkFormat>& link) {
        if (!link) return;
        link->SetSavePictureWithDocument(true);
        link->BreakLink();
        document.UndoClear();
    };
    // Taken first: breaking a link may change the collections under the walk.
    std::vector<std::shared_ptr<word::Field>> fields;
    IgnoreErr("fields", [&] {
        auto all = document.Fields();
        for (int i = 1, n = all->Count(); i <= n; ++i) fields.push_back(all->Item(i));
    });
    for (const auto& field : fields) {
        IgnoreErr("embed a field's picture", [&] {
            if (field->Type() == word::wdFieldIncludePicture) embed(field->LinkFormat());
        });
    }
    std::vector<std::shared_ptr<word::Shape>> shapes;
    IgnoreErr("shapes", [&] {
        auto all = document.Shapes();
        for (int i = 1, n = all->Count(); i <= n; ++i) shapes.push_back(all->Item(i));
    });
    for (const auto& shape : shapes) IgnoreErr("embed a shape's picture", [&] { embed(shape->LinkFormat()); });
}

}  // namespace pw
