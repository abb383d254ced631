// Names the cases of suites that run once for each way converted attachments go into PDFs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pw::test {

// The settings' three ways (intAttachmentsPDF): a PDF for each attachment, one PDF of all of them,
// or all of them appended to the mail's PDF.
inline std::string AttachmentsPdfModeName(const testing::TestParamInfo<std::int16_t>& info) {
    switch (info.param) {
        case 0: return "PdfForEachAttachment";
        case 1: return "AttachmentsMergedIntoOnePdf";
        case 2: return "AttachmentsAppendedToTheMailPdf";
        default: return "UnknownMode" + std::to_string(info.param);
    }
}

}  // namespace pw::test
