#include "app/copied_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/game_files.h"
#include "support/platform_skips.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An installation's data directory and a player's game directory, side by
// side in a scratch directory; the data files hold their own names.
class RefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kestrovane-refresh-" + std::to_string(getpid()));
        fs::remove_all(root_);
        installed_ = root_ / "share";
        game_ = root_ / "game";
        fs::create_directories(installed_);
        for (const std::string& name : shell::gameDataFileNames()) {
            write(installed_ / name, "installed " + name);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The refresh's own line on the error stream, if any.
    std::string refresh() {
        std::string error;
        ::testing::internal::CaptureStderr();
        const bool refreshed = refreshGameData(installed_, game_, error);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(refreshed) << error;
        return said;
    }

    fs::path root_;
    fs::path installed_;
    fs::path game_;
};

TEST_F(RefreshTest, CopiesTheDataFilesByNameAndNothingElse) {
    write(installed_ / "score.dat", "99999");
    write(installed_ / "play.jsonl", "{}");
    EXPECT_EQ(refresh(), "");
    for (const std::string& name : shell::gameDataFileNames()) {
        EXPECT_EQ(read(game_ / name), "installed " + name);
    }
    EXPECT_FALSE(fs::exists(game_ / "score.dat"));
    EXPECT_FALSE(fs::exists(game_ / "play.jsonl"));
    EXPECT_TRUE(fs::exists(game_ / kCopiedDataRecord));
}

TEST_F(RefreshTest, AFileThePlayerReplacedSurvivesANewInstallation) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    refresh();
    write(game_ / "bl.dat", "the player's own picture");
    write(installed_ / "bl.dat", "a new version");
    write(installed_ / "sty.dat", "a new story");
    EXPECT_EQ(refresh(), "kestrovane: playing your own bl.dat from " + game_.string() +
                             " (remove one to have the installed file back)\n");
    EXPECT_EQ(read(game_ / "bl.dat"), "the player's own picture");
    EXPECT_EQ(read(game_ / "sty.dat"), "a new story") << "an untouched copy follows the install";
    // Still the player's at the next start; removed, the installed one comes back.
    EXPECT_NE(refresh(), "");
    fs::remove(game_ / "bl.dat");
    EXPECT_EQ(refresh(), "");
    EXPECT_EQ(read(game_ / "bl.dat"), "a new version");
}

// A game directory from before the record, or one the player filled by
// hand: what matches the installation is taken as copied, the rest is the
// player's.
TEST_F(RefreshTest, FilesFoundWithoutARecordAreThePlayersUnlessTheyMatch) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    fs::create_directories(game_);
    write(game_ / "gy.dat", "installed gy.dat");
    write(game_ / "npe.dat", "drawn by the player");
    EXPECT_NE(refresh().find("your own npe.dat from"), std::string::npos);
    EXPECT_EQ(read(game_ / "npe.dat"), "drawn by the player");
    write(installed_ / "gy.dat", "a newer gy.dat");
    EXPECT_NE(refresh().find(" npe.dat "), std::string::npos);
    EXPECT_EQ(read(game_ / "gy.dat"), "a newer gy.dat");
}

TEST_F(RefreshTest, AGameDirectoryThatCannotBeMadeIsReported) {
    write(game_, "a file where the directory should be");
    std::string error;
    EXPECT_FALSE(refreshGameData(installed_, game_, error));
    EXPECT_NE(error.find("cannot work in"), std::string::npos) << error;
}

// The record is the game's own: what stands in its place is cleared away
// with a warning, and the game starts. A FIFO must not hang the start (the
// alarm ends a test that waits on one).
TEST_F(RefreshTest, ACopyRecordThatIsNoFileNeitherStopsNorHangsTheStart) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    SKIP_WITHOUT_STDERR_CAPTURE();
    struct Case {
        const char* kind;
        const char* said;  // after the record's path and " was "
    };
    for (const Case c : {Case{"fifo", "not a regular file, removed"},
                         Case{"directory", "a directory, moved aside to copied-data.txt.aside-"},
                         Case{"unreadable", "a file that cannot be read, removed"}}) {
        const std::string kind = c.kind;
        fs::remove_all(game_);
        refresh();
        write(game_ / "bl.dat", "the player's own picture");
        const fs::path record = game_ / kCopiedDataRecord;
        fs::remove(record);
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(record.c_str(), 0644), 0);
        } else if (kind == "directory") {
            fs::create_directories(record / "inside");
        } else {
            write(record, "bl.dat 0000000000000000\n");
            chmod(record.c_str(), 0);
            if (access(record.c_str(), R_OK) == 0) {
                std::cout << "every file is readable to this user; an unreadable one not tried\n";
                continue;
            }
        }
        alarm(10);
        const std::string said = refresh();
        alarm(0);
        EXPECT_EQ(said.rfind("warning: " + record.string() + " was " + c.said, 0), 0u) << said;
        EXPECT_NE(said.find("playing your own bl.dat"), std::string::npos) << said;
        EXPECT_EQ(read(game_ / "bl.dat"), "the player's own picture") << c.kind;
        EXPECT_TRUE(fs::is_regular_file(record)) << c.kind << ": the record is written anew";
        EXPECT_EQ(refresh(), "kestrovane: playing your own bl.dat from " + game_.string() +
                                 " (remove one to have the installed file back)\n");
    }
}

}  // namespace
}  // namespace app
