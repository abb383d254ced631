#include "tools/sheafbinder/WrittenPdf.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>
#include <string_view>

#include "platform/core/Err.h"

namespace pw::sheafbinder {

namespace {

// Hands what qpdf writes to the sibling file, whose writes are checked, instead of to a stdio stream,
// whose write errors wait unseen in the stream until it is closed.
class SiblingOutput final : public Pipeline {
public:
    explicit SiblingOutput(files::SiblingFile& file) : Pipeline("merged PDF", nullptr), file_(file) {}
    void write(unsigned char const* data, size_t length) override {
        file_.Write(std::string_view(reinterpret_cast<const char*>(data), length));
    }
    void finish() override {}

private:
    files::SiblingFile& file_;
};

Err Unwritten(const std::filesystem::path& target, const std::string& why) {
    return Err(errnum::Unknown, "cannot write " + target.string() + ": " + why, "SheafBinder");
}

}  // namespace

void WritePdf(QPDF& pdf, files::SiblingFile& file, const std::filesystem::path& target) {
    try {
        SiblingOutput output(file);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        writer.write();
    } catch (const Err&) {
        throw;
    } catch (const QPDFExc& e) {
        throw Unwritten(target, e.getMessageDetail());
    } catch (...) {
        throw Unwritten(target, CaughtErr().description());
    }
    file.Finish();
}

void CheckWrittenPdf(const std::filesystem::path& written, std::size_t pages, const std::filesystem::path& target) {
    std::size_t found = 0;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(written.c_str(), "");
        found = QPDFPageDocumentHelper(pdf).getAllPages().size();
        // A file qpdf has to mend to open is not what was written.
        if (pdf.anyWarnings()) throw Unwritten(target, "it reads back damaged (" + pdf.getWarnings().front().getMessageDetail() + ")");
    } catch (const Err&) {
        throw;
    } catch (const QPDFExc& e) {
        throw Unwritten(target, "it does not read back (" + e.getMessageDetail() + ")");
    } catch (...) {
        throw Unwritten(target, "it does not read back (" + CaughtErr().description() + ")");
    }
    if (found != pages)
        throw Unwritten(target, "it reads back with " + std::to_string(found) + " of its " + std::to_string(pages) + " pages");
}

}  // namespace pw::sheafbinder
