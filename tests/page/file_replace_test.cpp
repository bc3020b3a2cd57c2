// The page's file system with its fix (web/file_system_fix.js), in memory as
// the page has it: a file replaced by a rename, then deleted and written
// again, is listed, so that the page saves it.
#include "os/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::set<std::string> listed(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PageFileSystem, AFileReplacedTwiceAndWrittenAgainIsListed) {
    ::umask(022);  // as the page's program sets it
    const fs::path directory = "/replaced";
    fs::create_directories(directory);
    const std::string file = (directory / "score.dat").string();
    std::string reason;
    for (const char* score : {"200", "450"}) {
        ASSERT_TRUE(os::replaceFile(file.c_str(), score, 3, reason)) << reason;
        EXPECT_EQ(listed(directory), std::set<std::string>{"score.dat"});
        EXPECT_EQ(contentsOf(file), score);
    }
    ASSERT_EQ(::unlink(file.c_str()), 0);
    std::ofstream(file) << "10450";
    EXPECT_EQ(listed(directory), std::set<std::string>{"score.dat"});
    EXPECT_EQ(contentsOf(file), "10450");
    ASSERT_TRUE(os::replaceFile(file.c_str(), "75", 2, reason)) << reason;
    EXPECT_EQ(listed(directory), std::set<std::string>{"score.dat"});
    EXPECT_EQ(contentsOf(file), "75");
}

}  // namespace
