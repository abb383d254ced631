#include "platform/files/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pw::files {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFdTest, AReleasedDescriptorStaysOpenForItsNewOwner) {
    int fd = -1;
    {
        UniqueFd owned(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(owned);
        fd = owned.release();
        EXPECT_FALSE(owned);
    }
    EXPECT_TRUE(IsOpen(fd));
    ::close(fd);
}

}  // namespace
}  // namespace pw::files
