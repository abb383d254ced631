#include "platform/office/libreoffice/DocumentExport.h"

#include <com/sun/star/frame/XStorable.hpp>

#include <filesystem>
#include <vector>

#include "platform/office/MoveIntoPlace.h"
#include "platform/office/WebArchive.h"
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
}  // namespace

void ExportDocument(OfficeSession& session, const css::uno::Reference<css::lang::XComponent>& document,
                    const word::SaveFormat& format, const std::string& fileName, bool fitToPages) {
    Stage stage(session.NewStage());
    const fs::path written = stage.folder() / ("document" + std::string(format.extension));
    switch (format.route) {
    case word::SaveRoute::Filter:
        Store(session, document, written, format.filterName, format.filterOptions, fitToPages);
        word::MoveIntoPlace(written, fileName);
        break;
    case word::SaveRoute::WebArchive: {
        // The page and the pictures the export writes beside it get a folder of their own.
        const fs::path page = stage.folder() / "page" / written.filename();
        fs::create_directories(page.parent_path());
        Store(session, document, page, format.filterName, format.filterOptions, fitToPages);
        const fs::path archive = stage.folder() / "document.mht";
        word::WriteWebArchive(page, word::ResourcesBeside(page), archive);
        word::MoveIntoPlace(archive, fileName);
        break;
    }
    case word::SaveRoute::Xps: {
        Store(session, document, written, format.filterName, format.filterOptions, fitToPages);
        const fs::path xps = stage.folder() / "document.xps";
        WriteXps(written, xps,
                 XpsWriterOptions{session.options().ghostscript, session.options().callTimeLimit,
                                  stage.folder().parent_path() / "ghostscript.log"});
        word::MoveIntoPlace(xps, fileName);
        break;
    }
    }
}

}  // namespace pw::office
