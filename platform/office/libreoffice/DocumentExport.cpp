#include "platform/office/libreoffice/DocumentExport.h"

#include <com/sun/star/frame/XStorable.hpp>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/StepTimes.h"
#include "platform/files/WriteAccess.h"
#include "platform/office/MoveIntoPlace.h"
#include "platform/office/WebArchive.h"
#include "platform/office/Word.h"
#include "platform/office/WordErrors.h"
#include "platform/office/XpsWriter.h"
#include "platform/office/libreoffice/OfficeSession.h"
#include "platform/office/libreoffice/OfficeSteps.h"
#include "platform/office/libreoffice/Uno.h"

namespace pw::office {

namespace {
namespace fs = std::filesystem;

// The session's folder for one save, removed when the save is over.
class Stage {
public:
    explicit Stage(fs::path folder) : folder_(std::move(folder)) {}
    ~Stage() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    const fs::path& folder() const noexcept { return folder_; }

private:
    fs::path folder_;
};

// A fitted document is fitted and written in one step inside the office.
void Store(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document, const fs::path& file,
           std::string_view filterName, std::string_view filterOptions, bool fit) {
    if (fit) {
        StoreInOffice(session, document, lo::Url(file), filterName, filterOptions, true);
        return;
    }
    std::vector<css::beans::PropertyValue> properties{
        lo::Property("FilterName", css::uno::Any(lo::Ou(filterName))),
        lo::Property("Overwrite", css::uno::Any(true)),
    };
    if (!filterOptions.empty()) properties.push_back(lo::Property("FilterOptions", css::uno::Any(lo::Ou(filterOptions))));
    session.Call("SaveAs", [&] {
        css::uno::Reference<css::frame::XStorable> storable(document, css::uno::UNO_QUERY_THROW);
        storable->storeToURL(lo::Url(file), lo::Properties(properties));
    });
}

// Word does not save over a file marked read-only; a file put in its place would.
void RefuseReadOnly(const std::string& fileName) {
    std::error_code ec;
    if (fs::exists(fileName, ec)) {
        if (const auto why = files::WhyNotWritable(fileName, false))
            throw word::CommandFailed(fileName + ": the file there " + *why);
    }
}

// The office says no more than that the write failed: a disk without room is what the user needs to
// hear of, not that the save command failed.
// `named` is what the error names: the file written.
template <class F>
void NamingAFullDisk(const fs::path& folder, const std::string& named, F&& write) {
    try {
        write();
    } catch (const Err& error) {
        if (error.number() == word::wderr::CommandFailed && files::NearlyFull(folder.string()))
            throw word::WordErrFromErrno(word::WordStep::Save, ENOSPC, named);
        throw;
    }
}

// The office writes straight into the hidden file beside the target, which is then checked, synced
// and renamed over it.
void WriteBeside(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                 const word::SaveFormat& format, const std::string& fileName, bool fit) {
    RefuseReadOnly(fileName);
    std::optional<StepTimes::Span> publishing;
    NamingAFullDisk(fs::absolute(fileName).parent_path(), fileName, [&] {
        word::WriteIntoPlace(fileName, [&](const fs::path& beside) {
            Store(session, document, beside, format.filterName, format.filterOptions, fit);
            publishing.emplace(session.options().stepTimes.get(), "publish");
        });
    });
}

// Writes the document into the stage, makes there what the office cannot write itself, and moves the
// result to `fileName` once whole.
void Write(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
           const word::SaveFormat& format, const std::string& fileName, const fs::path& stage,
           const fs::path& written, bool fit) {
    RefuseReadOnly(fileName);
    switch (format.route) {
    case word::SaveRoute::Filter:
        Store(session, document, written, format.filterName, format.filterOptions, fit);
        word::MoveIntoPlace(written, fileName);
        break;
    case word::SaveRoute::WebArchive: {
        // The page and the pictures the export writes beside it get a folder of their own.
        const fs::path page = stage / "page" / written.filename();
        fs::create_directories(page.parent_path());
        Store(session, document, page, format.filterName, format.filterOptions, fit);
        const fs::path archive = stage / "document.mht";
        word::WriteWebArchive(page, word::ResourcesBeside(page), archive);
        word::MoveIntoPlace(archive, fileName);
        break;
    }
    case word::SaveRoute::Xps: {
        Store(session, document, written, format.filterName, format.filterOptions, fit);
        const fs::path xps = stage / "document.xps";
        WriteXps(written, xps,
                 XpsWriterOptions{session.options().ghostscript, session.options().callTimeLimit,
                                  stage.parent_path() / "ghostscript.log"});
        word::MoveIntoPlace(xps, fileName);
        break;
    }
    }
}

}  // namespace

void ExportDocument(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                    const word::SaveFormat& format, const std::string& fileName, bool fitToPages) {
    // An HTML export may write files beside its page, which must not land beside the user's file.
    if (format.route == word::SaveRoute::Filter && format.number != word::wdFormatFilteredHTML) {
        WriteBeside(session, document, format, fileName, fitToPages);
        return;
    }
    Stage stage(session.NewStage());
    const fs::path written = stage.folder() / ("document" + std::string(format.extension));
    NamingAFullDisk(stage.folder(), stage.folder().string(), [&] { Write(session, document, format, fileName, stage.folder(), written, fitToPages); });
}

}  // namespace pw::office
