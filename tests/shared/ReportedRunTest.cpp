// RunReported: what the report of a failed procedure says, and what its caller gets back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/Err.h"
#include "shared/ReportedRun.h"
#include "tests/support/SharedBed.h"

namespace pw {
namespace {

TEST(RunReportedTest, ReportsTheStatementTheBodyReachedAndLetsNothingEscape) {
    test::SharedBed bed;
    int reached = 0;
    RunReported(bed.so, "Main.SaveItemsInOneDocument", [&](Procedure& proc) {
        proc.at(10);
        reached = 10;
        proc.at(20);
        reached = 20;
        if (reached == 20) throw Err(errnum::PathNotFound, "Path not found", "Scripting.FileSystemObject");
        proc.at(30);
        reached = 30;
    });

    EXPECT_EQ(reached, 20);
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_EQ(bed.reports.front(),
              "At Line: 20\r\nIn Function: Main.SaveItemsInOneDocument\r\nSource: Scripting.FileSystemObject\r\n"
              "Exception Number: 76\r\nException Description: Path not found\r\n");
}

TEST(RunReportedTest, AValueBodyGivesItsValueOrTheFallbackOnceReported) {
    test::SharedBed bed;
    const auto run = [&](bool fail) {
        return RunReported(bed.so, "GetVersion", std::int16_t{-1}, [&](Procedure& proc) {
            proc.at(20);
            if (fail) throw Err(errnum::TypeMismatch, "Type mismatch", "GetVersion");
            return std::int16_t{16};
        });
    };

    EXPECT_EQ(run(false), 16);
    EXPECT_TRUE(bed.reports.empty());
    EXPECT_EQ(run(true), -1);
    ASSERT_EQ(bed.reports.size(), 1u);
    EXPECT_EQ(bed.reports.front(),
              "At Line: 20\r\nIn Function: GetVersion\r\nSource: GetVersion\r\n"
              "Exception Number: 13\r\nException Description: Type mismatch\r\n");
}

}  // namespace
}  // namespace pw
