#include "processing/JobProcessing.h"

#include "processing/NotAvailable.h"

namespace pw {

void ProcessXML(ProcessRun&, const std::string&, bool, bool, bool) { throw NotAvailable("Job processing"); }

}  // namespace pw
