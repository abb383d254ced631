// A GoogleTest fixture over the shared test bed, with a way to read back the one error report.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FixedRandom.h"
#include "tests/support/SharedTestBed.h"

namespace pw::test {

class SharedObjectsFixture : public testing::Test, protected SharedTestBed {
protected:
    bool reported() const { return so.errorReported; }
    // The first report names the label and the error number.
    void expectReport(const std::string& label, std::int32_t number) const {
        ASSERT_TRUE(so.errorReported) << "no error was reported";
        ASSERT_FALSE(reports.empty()) << "the report form was not shown";
        EXPECT_NE(reports.front().find("In Function: " + label + "\r\n"), std::string::npos) << reports.front();
        EXPECT_NE(reports.front().find("Exception Number: " + std::to_string(number) + "\r\n"), std::string::npos)
            << reports.front();
    }

    forms::FormsRuntime& runtime = forms;
};

}  // namespace pw::test
