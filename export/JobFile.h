// The job file the processing executable works through: one entry per document to convert and, for
// a merged PDF, the final PDF's path after them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/xml/DOMDocument.h"
#include "shared/SharedObjects.h"

namespace pw {

class JobFile {
public:
    // A new job without entries; raises error 91 when no XML document can be made (the user has been
    // told why).
    explicit JobFile(SharedObjects& so);

    // One "ConvertFile" entry: the Word save-format number, the item's HTML file (empty when it was
    // not saved), the output path without extension and the folder of attachments to convert (or
    // empty). Paths are written as they are, spaces included; a path XML cannot hold as it is (one
    // that is not UTF-8) travels escaped (PutJobText), and the executable reads it back byte for byte.
    // An item's subject, when given, follows them as a fifth value "Subject", by which a report names
    // an item whose pages did not join the merged PDF.
    void AddConvertFile(std::int16_t format, const std::string& sourceFile, const std::string& destinationFile,
                        const std::string& attachmentTempFolder,
                        const std::optional<std::string>& subject = std::nullopt);

    // Writes the job as UTF-8 without declaration or whitespace, "PDFFilePath" after the entries when
    // a path is given, into a fresh "<number>.xml" in the temporary folder, and gives that file's
    // path. Raises when it cannot be written; no file is left behind then.
    std::string Save(const std::optional<std::string>& pdfFilePath);

private:
    void Append(const std::shared_ptr<xml::XMLDOMNode>& parent, const std::string& name, const std::string& value);

    SharedObjects& so_;
    std::shared_ptr<xml::DOMDocument> dom_;
    std::shared_ptr<xml::XMLDOMNode> root_;
};

}  // namespace pw
