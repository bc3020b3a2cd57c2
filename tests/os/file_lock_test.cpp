// The lock games sharing a directory take.
#include "os/file_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/platform_skips.h"

namespace {

namespace fs = std::filesystem;

TEST(FileLock, AHeldLockIsBusyForOthersAndItsFileGoesWithIt) {
    SKIP_WITHOUT_FILE_LOCKS();
    // The process id in the name keeps two runs of the test at once from contending for the same
    // file.
    const fs::path path =
        fs::temp_directory_path() / ("kestrovane-lock-" + std::to_string(getpid()));
    std::string reason;
    std::optional<os::FileLock> first;
    first.emplace(path.string(), true, reason);
    ASSERT_TRUE(first->held()) << reason;
    EXPECT_TRUE(fs::exists(path));
    {
        const os::FileLock second(path.string(), false, reason);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
    }
    // Destroying the holder is what gives the lock up and removes the file. The optional lets that
    // happen here, in mid-test, and not at the end of the scope.
    first.reset();
    EXPECT_FALSE(fs::exists(path)) << "the directory is left as it was";
    const os::FileLock third(path.string(), false, reason);
    EXPECT_TRUE(third.held()) << reason;
}

}  // namespace
