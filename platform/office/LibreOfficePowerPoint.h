// Stands in for PowerPoint automation with LibreOffice Impress, headless, driven through its UNO API.
// One office process per Application, started on first use on a profile of its own; see PowerPoint.h.
#pragma once

#include <memory>

#include "platform/com/Activation.h"
#include "platform/office/LibreOfficeWord.h"
#include "platform/office/PowerPoint.h"

namespace pw::office {

// Raises error 429 when the office program is not there to start.
std::shared_ptr<powerpoint::Application> MakeLibreOfficePowerPoint(const LibreOfficeOptions& options);

// Makes "PowerPoint.Application" and its versioned ProgIDs create a new Application each.
void RegisterLibreOfficePowerPoint(com::Activation& activation, const LibreOfficeOptions& options);

}  // namespace pw::office
