#include "export/JobFile.h"

#include "export/FileSystem.h"
#include "export/TemporaryNames.h"
#include "platform/core/Deref.h"
#include "platform/core/IgnoreErr.h"
#include "shared/FileModule.h"
#include "shared/FileNames.h"
#include "shared/JobFileText.h"
#include "shared/XmlDocument.h"

namespace pw {

JobFile::JobFile(SharedObjects& so) : so_(so), dom_(CreateXMLDocument(so)) {
    Deref(dom_).put_async(false);
    // The root joins the document only when it is saved, with everything below it.
    root_ = dom_->createElement("DocumentProcess");
}

void JobFile::AddConvertFile(std::int16_t format, const std::string& sourceFile, const std::string& destinationFile,
                             const std::string& attachmentTempFolder, const std::optional<std::string>& subject) {
    const auto entry = root_->appendChild(dom_->createElement("ConvertFile"));
    // The reader takes the four values by position: nothing may come between or before them.
    Append(entry, "Format", std::to_string(format));
    Append(entry, "SourceFile", sourceFile);
    Append(entry, "DestinationFile", destinationFile);
    Append(entry, "AttachmentTempFolder", attachmentTempFolder);
    // After them, where a reader of the four finds nothing in its way.
    if (subject) Append(entry, "Subject", *subject);
}

std::string JobFile::Save(const std::optional<std::string>& pdfFilePath) {
    if (pdfFilePath) Append(root_, "PDFFilePath", *pdfFilePath);
    dom_->appendChild(root_);
    const std::string path = ClaimTemporaryFile(so_, StripTrailingSlash(TemporaryPath(so_)), 10000, 99999, ".xml", {});
    try {
        dom_->save(path);
    } catch (...) {
        const Err error = CaughtErr();
        IgnoreErr("remove the unwritten job", [&] { FileSystem(so_).DeleteFile(path, true); });
        throw error;
    }
    return path;
}

void JobFile::Append(const std::shared_ptr<xml::XMLDOMNode>& parent, const std::string& name, const std::string& value) {
    PutJobText(*parent->appendChild(dom_->createElement(name)), value);
}

}  // namespace pw
