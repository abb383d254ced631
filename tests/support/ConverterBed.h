// The processing run for the converter tests, with the file-system object and the settings made.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ProcessingRunBed.h"

namespace pw::test {

// The run's temporary folder is `temp` (where the add-in leaves attachments, and pages are written);
// outputs go to `out`. Settings are made but not read: tests set the fields they need.
class ConverterBed : public testing::Test, protected ProcessingRunBed {
protected:
    ConverterBed() {
        MakeDefaultSettings();
        so.objSettings->intPaperSize = 2;
    }

    // A file in the run's temporary folder, as the add-in saved it there.
    std::string TempFile(const std::string& name, const std::string& bytes = "content") const {
        WriteAll(temp.path() / name, bytes);
        return temp.file(name);
    }
};

}  // namespace pw::test
