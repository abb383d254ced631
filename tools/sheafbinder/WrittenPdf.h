// A merged PDF written into a sibling file, and read back from there before it replaces anything.
#pragma once

#include <qpdf/QPDF.hh>

#include <cstddef>
#include <filesystem>

#include "platform/files/SiblingFile.h"

namespace pw::sheafbinder {

// Writes the PDF into the file and finishes it (synced and closed). Every write is checked: a full
// disk raises the file's own error. Raises Err naming `target` when qpdf fails.
void WritePdf(QPDF& pdf, files::SiblingFile& file, const std::filesystem::path& target);

// Reads the written file back as a reader would: it must open without repairs and hold `pages` pages.
// Raises Err naming `target` and what is wrong otherwise.
void CheckWrittenPdf(const std::filesystem::path& written, std::size_t pages, const std::filesystem::path& target);

}  // namespace pw::sheafbinder
