// What the Word, Excel and PowerPoint conversions share: making the application, its major version,
// the PDF-writer messages, the short name of a refused destination, and deleting a source.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Err.h"
#include "platform/core/IgnoreErr.h"
#include "processing/ProcessRun.h"

namespace pw {

// The first object the ProgIDs give, in order, that is an App; nothing when none can be made. Never reports.
template <class App>
std::shared_ptr<App> CreateApplication(SharedObjects& so, std::initializer_list<const char*> progIds) {
    for (const char* progId : progIds) {
        auto object = IgnoreErr(progId, [&] { return so.activation.CreateObject(progId); });
        if (auto app = object ? std::dynamic_pointer_cast<App>(*object) : nullptr) return app;
    }
    return nullptr;
}

// The integer before the first "." of an application's version text ("7.4" gives 7). Raises error 13
// when there is no "." and 6 when the number does not fit.
int MajorVersionOf(const std::string& version, const std::string& source);

// An application without a PDF writer (error 4198 on a PDF or XPS save): version 12 offers the
// download of the writer, any other version says which version of the product ("Word", "Excel",
// "PowerPoint") is needed.
void OfferPdfWriter(ProcessRun& run, int majorVersion, std::string_view product);

// The destination with its file name cut to the first eight characters, where a name the file
// system refused as too long is written instead; empty when the destination has no file name.
std::string ShortenedDestination(const std::string& destination);

// For a save into `output` that failed: the error saying that the folder it goes into is missing or
// cannot be written, or that the file already there cannot be replaced, with the path and the reason;
// nothing when neither is so and the failure has another cause. `source` names the application.
std::optional<Err> UnwritableDestination(const std::string& output, const std::string& source);

// Deletes the source file alone (not forced) when it lies in the temporary folder; errors ignored.
void DeleteUnconvertedSource(ProcessRun& run, const std::string& source) noexcept;

}  // namespace pw
