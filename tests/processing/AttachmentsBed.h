// A processing run for attachment tests: converters that record instead of converting.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shared/Settings.h"
#include "shared/SpawnRecorder.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/ProcessingRunBed.h"

namespace pw::test {

// Stands in for the converters: notes each call and, unless told to produce nothing for a file,
// writes "<destination>.pdf" holding the source's name. Word, Excel and PowerPoint delete their
// source, as the real ones do.
class RecordingConverters {
public:
    struct Call {
        std::string converter;  // "Word", "Excel", "PowerPoint" or "Image"
        std::string source;
        std::string destination;
        std::int32_t format = 0;
        bool quit = false;        // the quit flag handed to Word, Excel or PowerPoint
        std::string caption;      // the image route's caption
        std::string sourceText;   // what the source held when the converter got it
        bool operator==(const Call&) const = default;
    };

    AttachmentConverters Converters() {
        return {
            [this](ProcessRun&, const std::string& source, std::string& destination, std::int32_t format, bool quit) {
                return Record({"Word", source, destination, format, quit, "", ReadAll(source)}, true);
            },
            [this](ProcessRun&, const std::string& source, const std::string& destination, std::int32_t format, bool quit) {
                return Record({"Excel", source, destination, format, quit, "", ReadAll(source)}, true);
            },
            [this](ProcessRun&, const std::string& source, const std::string& destination, std::int32_t format, bool quit) {
                return Record({"PowerPoint", source, destination, format, quit, "", ReadAll(source)}, true);
            },
            [this](ProcessRun&, const std::string& caption, const std::string& image, const std::string& destination,
                   std::int32_t format) {
                if (duringImage) duringImage();
                return Record({"Image", image, destination, format, false, caption, ReadAll(image)}, false);
            },
        };
    }

    // Files (by name) for which the converter writes nothing and gives empty.
    std::set<std::string> producesNothing;
    // Runs inside the image converter, as its picture re-save would.
    std::function<void()> duringImage;
    std::vector<Call> calls;

private:
    std::string Record(Call call, bool deletesSource) {
        calls.push_back(call);
        const std::string name = std::filesystem::path(call.source).filename().string();
        if (deletesSource) std::filesystem::remove(call.source);
        if (producesNothing.contains(name)) return {};
        WriteAll(call.destination + ".pdf", "PDF of " + name);
        return call.destination + ".pdf";
    }
};

// The processing run with the converters recorded, the attachments exported to PDF, default settings
// otherwise, and the attachment folder in the temporary folder.
struct AttachmentsBed : ProcessingRunBed {
    AttachmentsBed() {
        so.objSettings = std::make_unique<cSettings>(so);
        so.objSettings->intExportAttachmentsToPDF = 1;
        run.attachmentConverters = converters.Converters();
        std::filesystem::create_directory(attachments);
        std::filesystem::create_directory(documents);
    }

    cSettings& settings() { return *so.objSettings; }
    // The fractions RandomNumber draws, in order.
    void Draw(std::deque<double> fractions) { so.random = std::make_unique<FixedRandom>(std::move(fractions)); }
    std::string Attachment(const std::string& name, const std::string& bytes = "bytes") {
        const auto path = attachments / name;
        WriteAll(path, bytes);
        return path.string();
    }
    // The item document the conversion wrote.
    std::string Document(const std::string& name = "Mail.pdf") {
        WriteAll(documents / name, "item PDF");
        return (documents / name).string();
    }

    RecordingConverters converters;
    std::filesystem::path attachments = temp.path() / "12345_Attachments";
    // Where the user's documents go; its name holds a space, as many do.
    std::filesystem::path documents = out.path() / "My Out";
};

}  // namespace pw::test
