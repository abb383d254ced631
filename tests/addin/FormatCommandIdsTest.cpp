#include <gtest/gtest.h>

#include <set>
#include <string>

#include "addin/FormatCommandIds.h"
#include "shared/DocumentFormats.h"

namespace pw {
namespace {

TEST(FormatCommandIdsTest, TheFormatsWithCommandsAreTheTablesFormatsEachOnce) {
    std::set<int> withIds;
    for (const FormatCommandIds& row : kFormatCommandIds) {
        EXPECT_TRUE(withIds.insert(row.number).second) << row.number;
    }
    std::set<int> formats;
    for (const DocumentFormat& row : kDocumentFormats) formats.insert(row.number);
    EXPECT_EQ(withIds, formats);
}

// The dispatcher tells a command by its id alone: no id may stand for two commands.
TEST(FormatCommandIdsTest, NoIdIsUsedTwice) {
    std::set<std::string> ids;
    for (const FormatCommandIds& row : kFormatCommandIds) {
        for (const char* id : {row.forward, row.forwardEach, row.forwardMerged, row.exportCurrent, row.exportEach,
                               row.exportMerged}) {
            if (!id) continue;
            EXPECT_TRUE(ids.insert(id).second) << id;
        }
    }
}

}  // namespace
}  // namespace pw
