#include "app/copied_data.h"

#include <gtest/gtest.h>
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
    EXPECT_NE(error.find("cannot copy"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
