#include <gtest/gtest.h>

#include "shared/ErrorReporter.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

TEST(ErrorReportFormTest, ClickHereOpensTheErrorReportingPolicyPage) {
    test::SharedBed bed;
    bed.responder.onForm([](forms::Form& form) {
        form.control("lblClickHere").Click();
        form.control("cmdCancel").Click();
    });
    ReportError(bed.so, Err(5, "Invalid procedure call"), 10, "Main.X");
    ASSERT_EQ(bed.launcher->calls_.size(), 1u);
    EXPECT_EQ(bed.launcher->calls_[0].kind, "ShellExecute");
    EXPECT_EQ(bed.launcher->calls_[0].program, AddInIdentity().errorReportingPolicyPage);
    EXPECT_TRUE(bed.launcher->calls_[0].program.ends_with("/support/ErrorReportingPolicy.asp"));
}

}  // namespace
}  // namespace pw
