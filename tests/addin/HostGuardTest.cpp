// GuardHostCall: the host gets S_OK or E_FAIL, never an exception, and a failure is reported at line 0.
#include <gtest/gtest.h>

#include "addin/HostGuard.h"
#include "platform/core/Err.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

TEST(GuardHostCallTest, TheHostGetsSOkOrEFailWithTheErrorReported) {
    test::SharedBed bed;
    bool ran = false;
    EXPECT_EQ(GuardHostCall(bed.so, "Addin.OnStartupComplete", [&] { ran = true; }), com::S_OK);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(bed.reports.empty());

    EXPECT_EQ(GuardHostCall(bed.so, "Addin.OnStartupComplete",
                            [] { throw Err(errnum::ObjectNotSet, "Object variable or With block variable not set"); }),
              com::E_FAIL);
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_EQ(bed.reports.front(),
              "At Line: 0\r\nIn Function: Addin.OnStartupComplete\r\nSource: \r\n"
              "Exception Number: 91\r\nException Description: Object variable or With block variable not set\r\n");
}

}  // namespace
}  // namespace pw
