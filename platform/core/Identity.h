// Who a deliverable is: its titles, its build, and the addresses the code must never spell out itself.
#pragma once

#include <string>

namespace pw {

enum class DeliverableKind { AddIn, Processing };

struct Identity {
    DeliverableKind kind;
    std::string title;       // message boxes, the error-report form, the error mail's subject
    std::string shortTitle;  // boxes opened without a title of their own
    int major, minor, revision;
    std::string errorReportAddress;
    std::string productPage;
    std::string videoTourPage;
    std::string errorReportingPolicyPage;
    std::string pdfAddInDownloadPage;  // offered when the word processor lacks its PDF writer

    bool isProcessing() const { return kind == DeliverableKind::Processing; }
    // major.minor.revision without leading zeros: version 5.05.0724 gives "5.5.724".
    std::string buildNumber() const;
};

const Identity& AddInIdentity();
const Identity& ProcessingIdentity();

}  // namespace pw
