#include "tools/sheafbinder/PdfMerge.h"

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <system_error>
#include <vector>

#include "platform/core/Err.h"
#include "platform/files/ReplaceLock.h"
#include "platform/files/SiblingFile.h"
#include "platform/files/WriteAccess.h"
#include "tools/sheafbinder/SystemErr.h"
#include "tools/sheafbinder/WrittenPdf.h"

namespace pw::sheafbinder {

namespace {
constexpr int kMaxNumberedNames = 9999;

Err CannotWrite(int error, const std::filesystem::path& file) { return SystemErr("cannot write " + file.string(), error); }

// The reason of the exception in flight, without the file name qpdf puts in front.
std::string Reason() {
    try {
        throw;
    } catch (const QPDFExc& e) {
        return e.getMessageDetail();
    } catch (...) {
        return CaughtErr().description();
    }
}

void ReportRepairs(QPDF& pdf, const WarningSink& warn) {
    for (const QPDFExc& w : pdf.getWarnings()) warn(std::string("warning: ") + w.what());
}

std::unique_ptr<QPDF> Open(const std::filesystem::path& file) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    // Protected PDF attachments come as they were sent; those with an empty user password open.
    pdf->processFile(file.c_str(), "");
    return pdf;
}

// A source is read through once before it is used, so that damage which would only show while
// the result is written skips this entry instead of failing the whole merge.
std::unique_ptr<QPDF> ReadSource(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw Err(errnum::FileNotFound, "the file does not exist");
    auto pdf = Open(file);
    Pl_Discard discard;
    QPDFWriter check(*pdf);
    check.setOutputPipeline(&discard);
    check.write();
    if (QPDFPageDocumentHelper(*pdf).getAllPages().empty()) throw Err(errnum::Unknown, "it has no pages");
    return pdf;
}

std::vector<std::unique_ptr<QPDF>> ReadSources(const MergeRequest& request, const WarningSink& warn) {
    std::vector<std::unique_ptr<QPDF>> sources;
    for (const std::filesystem::path& file : request.sources) {
        try {
            std::unique_ptr<QPDF> pdf = ReadSource(file);
            ReportRepairs(*pdf, warn);
            sources.push_back(std::move(pdf));
        } catch (...) {
            warn("skipped " + file.string() + ": " + Reason());
        }
    }
    return sources;
}

std::unique_ptr<QPDF> ExistingTarget(const std::filesystem::path& target) {
    try {
        return Open(target);
    } catch (...) {
        throw Err(errnum::Unknown, "cannot read the existing " + target.string() + ": " + Reason(), "SheafBinder");
    }
}

std::unique_ptr<QPDF> EmptyPdf() {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->emptyPDF();
    return pdf;
}

}  // namespace

std::filesystem::path NumberedName(const std::filesystem::path& target, int n) {
    return target.parent_path() /
           (target.stem().string() + " (" + std::to_string(n) + ")" + target.extension().string());
}

std::filesystem::path MergePdfs(const MergeRequest& request, const WarningSink& warn, const MergeContext& context) {
    // Sources are read before the lock, so a second merger on the target waits no longer than needed.
    const std::vector<std::unique_ptr<QPDF>> sources = ReadSources(request, warn);
    if (sources.empty())
        throw Err(errnum::FileNotFound, "none of the listed PDFs could be read; " + request.target.string() +
                                            " was left as it was", "SheafBinder");

    // The first conversion of a growing PDF writes the target itself: nothing is added before it has.
    WaitForLockToken(request.target, context.holdsQueueTurn, context.pause);
    if (context.privateFolder.empty())
        throw Err(errnum::PathNotFound, "no private temporary folder to keep the lock of " + request.target.string() + " in",
                  "SheafBinder");
    files::ReplaceLock lock(context.privateFolder, request.target, CannotWrite);
    std::error_code ec;
    const bool exists = std::filesystem::exists(request.target, ec);
    const bool appending = request.addToExisting && exists;
    // A rename would replace a file the user cannot write; a new numbered file leaves it as it is.
    if (exists && !(appending && request.writeNewFile)) {
        if (const auto why = files::WhyNotWritable(request.target.string(), false))
            throw Err(errnum::PermissionDenied, "cannot replace " + request.target.string() + ": it " + *why, "SheafBinder");
    }
    // Appending builds on the target itself, so its outline and document information stay.
    const std::unique_ptr<QPDF> result = appending ? ExistingTarget(request.target) : EmptyPdf();
    QPDFPageDocumentHelper pages(*result);
    for (const auto& source : sources)
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages()) pages.addPage(page, false);
    const std::size_t pageCount = pages.getAllPages().size();

    // Beside the file the target names (through its links), noted under the lock at once, so that a
    // merger killed while it writes leaves nothing for good.
    files::SiblingFile file(request.target, CannotWrite, context.disk);
    lock.Note(file.path());
    WritePdf(*result, file, request.target);
    CheckWrittenPdf(file.path(), pageCount, request.target);
    ReportRepairs(*result, warn);
    if (!appending || !request.writeNewFile) {
        file.Replace();
        return request.target;
    }
    for (int n = 1; n <= kMaxNumberedNames; ++n)
        if (const std::filesystem::path name = NumberedName(file.target(), n); file.PublishAs(name)) return name;
    throw Err(errnum::Unknown, "no free name beside " + file.target().string(), "SheafBinder");
}

}  // namespace pw::sheafbinder
