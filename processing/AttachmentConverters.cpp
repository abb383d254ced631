#include "processing/AttachmentConverters.h"

#include "processing/ImagesToPdf.h"
#include "processing/OfficeConversion.h"
#include "processing/WordConversion.h"

namespace pw {

AttachmentConverters OfficeAttachmentConverters() {
    return {ConvertRTF2WordDocuments, fncConvertExcelDocumentsToPDF, fncConvertPowerPointDocumentsToPDF,
            fncConvertImageToPDF};
}

}  // namespace pw
