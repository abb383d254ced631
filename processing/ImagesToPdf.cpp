#include "processing/ImagesToPdf.h"

#include "platform/core/IgnoreErr.h"
#include "platform/core/Procedure.h"
#include "platform/files/DataUrl.h"
#include "processing/BestFitImage.h"
#include "processing/ImagePage.h"
#include "processing/WordConversion.h"
#include "shared/FileModule.h"
#include "shared/ReportedRun.h"

namespace pw {

std::string fncConvertImageToPDF(ProcessRun& run, const std::string& caption, const std::string& imagePath,
                                 const std::string& destination, std::int32_t format) {
    SharedObjects& so = run.so;
    std::string page;
    std::string output = RunReported(so, "MSOffice.fncConvertImageToPDF", {}, [&](Procedure& proc) -> std::string {
        proc.at(10);
        float width = 0;
        float height = 0;
        const std::string jpeg = GetBestFitSize(run, imagePath, width, height);
        proc.at(20);
        // A picture that cannot be read is shown as none.
        const std::string picture = files::DataUrlOf(jpeg.empty() ? imagePath : jpeg).value_or("");
        const std::string text = ImagePageText(caption, picture, width, height);
        proc.at(30);
        page = SaveFile(so, "", text);
        proc.at(40);
        if (!page.empty() && Fso(so).FileExists(page)) {
            std::string target = destination;
            return ConvertRTF2WordDocuments(run, page, target, format, false);
        }
        return {};
    });
    // The Word conversion deletes the page; this is for the paths where it never ran.
    if (!page.empty()) {
        IgnoreErr("delete the page", [&] {
            if (Fso(so).FileExists(page)) Fso(so).DeleteFile(page, false);
        });
    }
    return output;
}

}  // namespace pw
