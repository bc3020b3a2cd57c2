// The generator writes the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data_files.h"

namespace datatest {
namespace {

// The tag and process id keep the two runs, and test processes running side by side, out of each
// other's directories.
std::filesystem::path runGenerator(const std::string& tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("kestrovane-datagen-" + tag + "-" + std::to_string(::getpid()));
    // Files left from an earlier process with the same id would otherwise pass for new output.
    std::filesystem::remove_all(dir);
    // Quoted so that paths with blanks stay one argument.
    const std::string command =
        std::string("\"") + KESTROVANE_DATAGEN + "\" \"" + dir.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir;
}

TEST(GeneratorRepeat, TwoRunsWriteIdenticalFiles) {
    const std::filesystem::path first = runGenerator("first");
    const std::filesystem::path second = runGenerator("second");
    std::vector<std::string> names = pictureNames();
    names.insert(names.end(), soundNames().begin(), soundNames().end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> a = readBytes((first / name).string());
        // Two missing files would both read as empty and compare equal.
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, readBytes((second / name).string()));
        // And the build's own copy is the same as well.
        EXPECT_EQ(a, readBytes(dataPath(name)));
    }
    // Not reached when the assertion above fails, which leaves both directories to look at.
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
}

}  // namespace
}  // namespace datatest
