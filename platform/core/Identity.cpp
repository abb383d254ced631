#include "platform/core/Identity.h"

namespace pw {

namespace {
// The maker's addresses are ours to choose; they live here and nowhere else.
constexpr const char* kErrorReportAddress = "error-reports@parchwise.example";
constexpr const char* kProductPage = "https://www.parchwise.example/";
constexpr const char* kVideoTourPage = "https://www.parchwise.example/tour";
constexpr const char* kPolicyPage = "https://www.parchwise.example/support/ErrorReportingPolicy.asp";
constexpr const char* kPdfAddInPage = "https://www.parchwise.example/support/SaveAsPdfAddIn";
}  // namespace

std::string Identity::buildNumber() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

const Identity& AddInIdentity() {
    static const Identity identity{DeliverableKind::AddIn, "Parchwise for Outlook", "Parchwise", 5, 5, 724,
                                   kErrorReportAddress, kProductPage, kVideoTourPage, kPolicyPage, kPdfAddInPage};
    return identity;
}

const Identity& ProcessingIdentity() {
    static const Identity identity{DeliverableKind::Processing, "Parchwise for Outlook (Process)", "ParchwiseProcess",
                                   5, 5, 185, kErrorReportAddress, kProductPage, kVideoTourPage, kPolicyPage, kPdfAddInPage};
    return identity;
}

}  // namespace pw
