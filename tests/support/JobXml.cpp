#include "tests/support/JobXml.h"

#include <memory>

#include "platform/xml/PugiDOMDocument.h"
#include "shared/JobFileText.h"

namespace pw::test {

void WriteJob(const std::filesystem::path& file, const std::vector<JobEntry>& entries,
              const std::optional<std::string>& pdfFilePath) {
    const auto dom = xml::MakePugiDOMDocument();
    const auto append = [&](xml::XMLDOMNode& parent, const std::string& name, const std::string& value) {
        PutJobText(*parent.appendChild(dom->createElement(name)), value);
    };
    const auto root = dom->createElement("DocumentProcess");
    for (const JobEntry& entry : entries) {
        const auto convert = root->appendChild(dom->createElement("ConvertFile"));
        append(*convert, "Format", entry.format);
        append(*convert, "SourceFile", entry.source);
        append(*convert, "DestinationFile", entry.destination);
        append(*convert, "AttachmentTempFolder", entry.attachmentFolder);
        if (entry.subject) append(*convert, "Subject", *entry.subject);
    }
    if (pdfFilePath) append(*root, "PDFFilePath", *pdfFilePath);
    dom->appendChild(root);
    dom->save(file.string());
}

}  // namespace pw::test
