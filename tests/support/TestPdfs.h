// Real PDFs for the tests, made and read back with libqpdf, in a fresh temporary folder.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScopedTempDir.h"

namespace pw::test {

// Writes a PDF of `pages` Letter pages; page i shows and carries the label "<label>-<i>", so a merged
// file tells where each page came from. With a user password the file is encrypted (AES-256) with
// that user password and a non-empty owner password.
inline void MakePdf(const std::filesystem::path& file, int pages, const std::string& label,
                    const char* userPassword = nullptr) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper doc(pdf);
    const QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    for (int i = 1; i <= pages; ++i) {
        const std::string name = label + "-" + std::to_string(i);
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "BT /F1 24 Tf 72 700 Td (" + name + ") Tj ET"));
        page.replaceKey("/PWLabel", QPDFObjectHandle::newString(name));
        doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFWriter writer(pdf, file.c_str());
    if (userPassword)
        writer.setR6EncryptionParameters(userPassword, "owner-secret", true, true, true, true, true, true,
                                         qpdf_r3p_full, true);
    writer.write();
}

// A one-page PDF of about `bytes` bytes: the page carries that many random bytes in a stream marked as
// a JPEG picture, which no writer compresses any further.
inline void MakeBulkyPdf(const std::filesystem::path& file, const std::string& label, std::size_t bytes) {
    QPDF pdf;
    pdf.emptyPDF();
    std::string noise(bytes, '\0');
    std::uint32_t state = 2463534242u;
    for (char& c : noise) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state & 0xFF);
    }
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "BT ET"));
    page.replaceKey("/PWLabel", QPDFObjectHandle::newString(label + "-1"));
    QPDFObjectHandle fill = QPDFObjectHandle::newStream(&pdf);
    fill.replaceStreamData(noise, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
    page.replaceKey("/PWFill", fill);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter(pdf, file.c_str()).write();
}

inline std::vector<std::string> PageLabels(const std::filesystem::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    std::vector<std::string> labels;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        labels.push_back(page.getObjectHandle().getKey("/PWLabel").getUTF8Value());
    return labels;
}

inline std::size_t PageCount(const std::filesystem::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    return QPDFPageDocumentHelper(pdf).getAllPages().size();
}

inline bool IsEncrypted(const std::filesystem::path& file) {
    QPDF pdf;
    pdf.processFile(file.c_str());
    return pdf.isEncrypted();
}

// The labels MakePdf gives files of the given labels and page counts, one file after the other.
inline std::vector<std::string> LabelsOf(std::initializer_list<std::pair<std::string, int>> files) {
    std::vector<std::string> labels;
    for (const auto& [label, pages] : files)
        for (int i = 1; i <= pages; ++i) labels.push_back(label + "-" + std::to_string(i));
    return labels;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) throw std::runtime_error("cannot stat " + file.string());
    return st.st_ino;
}

}  // namespace pw::test
