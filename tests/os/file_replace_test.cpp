// Replacing a file whole, where its name is a link.
#include "os/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "support/in_scratch_directory.h"
#include "support/platform_skips.h"

namespace {

namespace fs = std::filesystem;

class FileReplace : public InScratchDirectory {
  protected:
    void SetUp() override {
        InScratchDirectory::SetUp();
        fs::create_directory("elsewhere");
    }
};

TEST_F(FileReplace, ALinkToARegularFileIsFollowedAndTheLinkStays) {
    std::ofstream("elsewhere/best.txt") << "old";
    fs::create_symlink("elsewhere/best.txt", "score.dat");
    std::string reason;
    ASSERT_TRUE(os::replaceFile("score.dat", "new", 3, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink("score.dat"));
    EXPECT_EQ(read("elsewhere/best.txt"), "new");
    EXPECT_EQ(entries("elsewhere"), std::set<std::string>{"best.txt"});
}

// Renaming over a link's end would leave a regular file in a device's, a
// pipe's or a directory's place, or make one where the link leads nowhere.
TEST_F(FileReplace, ALinkToAnythingButARegularFileIsNotWritten) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    struct Case {
        const char* end;  // what the link leads to, made under "elsewhere"
        const char* reason;
    };
    for (const Case c : {Case{"fifo", "a link to what is not a regular file"},
                         Case{"device", "a link to what is not a regular file"},
                         Case{"nothing", "a link to nothing"}, Case{"directory", "Is a directory"},
                         Case{"loop", "Too many levels of symbolic links"}}) {
        const std::string end = std::string("elsewhere/") + c.end;
        const std::string kind = c.end;
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(end.c_str(), 0644), 0);
        } else if (kind == "device") {
            // the numbers of the null device, under a name of the test's own
            if (mknod(end.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                std::cout << "no device node without the right to make one; not tried\n";
                continue;
            }
        } else if (kind == "directory") {
            fs::create_directory(end);
        } else if (kind == "loop") {
            fs::create_symlink(c.end, end);
        }
        fs::create_symlink(end, "score.dat");
        std::string reason;
        EXPECT_FALSE(os::replaceFile("score.dat", "10450", 5, reason)) << c.end;
        EXPECT_EQ(reason, c.reason);
        struct stat status {};
        const bool exists = lstat(end.c_str(), &status) == 0;
        EXPECT_TRUE(kind == "nothing" ? !exists : exists && !S_ISREG(status.st_mode))
            << c.end << " was replaced";
        EXPECT_EQ(entries("."), (std::set<std::string>{"elsewhere", "score.dat"})) << c.end;
        EXPECT_EQ(entries("elsewhere").size(), kind == "nothing" ? 0u : 1u) << c.end;
        fs::remove("score.dat");
        fs::remove_all(end);
    }
}

TEST_F(FileReplace, AFifoInTheFilesOwnPlaceIsReplaced) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    ASSERT_EQ(mkfifo("score.dat", 0644), 0);
    std::string reason;
    ASSERT_TRUE(os::replaceFile("score.dat", "10", 2, reason)) << reason;
    EXPECT_EQ(read("score.dat"), "10");
}

}  // namespace
