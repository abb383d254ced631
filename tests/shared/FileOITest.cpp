#include <gtest/gtest.h>

#include "shared/FileOI.h"
#include "tests/support/SharedTestBed.h"

namespace pw {
namespace {

TEST(OpenFileFromDiskTest, GivesTheChosenFileOrTheEmptyTextOnCancel) {
    test::SharedTestBed bed;
    bed.responder.chooseFile("/home/user/Existing Report.pdf");
    bed.responder.chooseFile(std::nullopt);
    EXPECT_EQ(OpenFileFromDisk(bed.so, "Portable Document (*.pdf)|*.pdf"), "/home/user/Existing Report.pdf");
    EXPECT_EQ(OpenFileFromDisk(bed.so, "Portable Document (*.pdf)|*.pdf"), "");
    ASSERT_EQ(bed.responder.fileRequests.size(), 2u);
    const auto& request = bed.responder.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Portable Document (*.pdf)|*.pdf");
    EXPECT_EQ(request.flags, 5);
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(bed.reports.empty());
}

}  // namespace
}  // namespace pw
