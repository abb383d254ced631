// Stands in for a Recordset opened on a query: the records are given as rows of text values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/Recordset.h"

namespace pw::ado {

// The cursor starts on the first record (at EOF when there is none).
std::unique_ptr<Recordset> MakeMemoryRecordset(std::vector<std::vector<std::string>> rows);

}  // namespace pw::ado
