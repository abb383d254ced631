#include "processing/MailComposition.h"

#include "processing/NotAvailable.h"

namespace pw {

void AttachFileToMail(ProcessRun&, const std::string&) { throw NotAvailable("Attaching to a mail"); }

void AttachPDFsToMail(ProcessRun&, const std::string&, const std::string&, std::int32_t, bool) {
    throw NotAvailable("Forwarding as a mail");
}

}  // namespace pw
