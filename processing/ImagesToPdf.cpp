#include "processing/ImagesToPdf.h"

#include "processing/NotAvailable.h"

namespace pw {

std::string fncConvertImageToPDF(ProcessRun&, const std::string&, const std::string&, const std::string&,
                                 std::int32_t) {
    throw NotAvailable("Converting images");
}

}  // namespace pw
