// Reading and writing the best score and its holder's name.
#include "shell/score_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/game_state.h"

namespace {

using state::game;
namespace fs = std::filesystem;

class ScoreFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        state::resetGameState();
        directory_ = fs::temp_directory_path() / ("kestrovane-scores-" + std::to_string(getpid()));
        fs::create_directories(directory_);
        previous_ = fs::current_path();
        fs::current_path(directory_);
        fs::remove("score.dat");
        fs::remove("name.dat");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }
    static void write(const char* name, const std::string& text) { std::ofstream(name) << text; }
    static std::string read(const char* name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path directory_, previous_;
};

TEST_F(ScoreFiles, MissingFilesGiveDefaults) {
    shell::readHighScoreFiles();
    EXPECT_EQ(game.highScore, 0);
    EXPECT_EQ(game.storedHighScore, 0);
    EXPECT_STREQ(game.storedHighName, "xxxxxxxxx");
    shell::writeHighScoreFiles();
    EXPECT_EQ(read("score.dat"), "0");
    EXPECT_EQ(read("name.dat"), "xxxxxxxxx") << "a final score of 0 keeps the x's";
}

TEST_F(ScoreFiles, ReadsWhatTheFilesHold) {
    struct Case {
        const char* score;
        const char* name;
        int32_t highScore;
        const char* storedName;
    };
    for (const Case c :
         {Case{"4375", "Ann", 4375, "Ann"}, Case{"  -12\n", "Jo Ann", -12, "Jo"},
          Case{"abc", "   ", 0, ""},
          Case{"99999999999", "Bartholomew-the-great", INT32_MAX, "Bartholomew-t"}}) {
        write("score.dat", c.score);
        write("name.dat", c.name);
        shell::readHighScoreFiles();
        EXPECT_EQ(game.highScore, c.highScore) << c.score;
        EXPECT_EQ(game.storedHighScore, c.highScore);
        EXPECT_STREQ(game.storedHighName, c.storedName);
    }
}

TEST_F(ScoreFiles, PlayerNameIsSavedOnlyWhenTheRecordWasBeaten) {
    struct Case {
        int32_t finalHigh;
        const char* savedName;
    };
    for (const Case c : {Case{500, "Ann"}, Case{501, "Kim Lee"}}) {
        write("score.dat", "500");
        write("name.dat", "Ann");
        shell::readHighScoreFiles();
        std::strcpy(game.playerName, "Kim Lee");
        game.highScore = c.finalHigh;
        shell::writeHighScoreFiles();
        EXPECT_EQ(read("score.dat"), std::to_string(c.finalHigh));
        EXPECT_EQ(read("name.dat"), c.savedName);
    }
}

TEST_F(ScoreFiles, AFileThatCannotBeWrittenIsSkipped) {
    fs::create_directory("score.dat");  // cannot be opened for writing
    game.highScore = 7;
    std::strcpy(game.playerName, "Kim");
    shell::writeHighScoreFiles();
    EXPECT_TRUE(fs::is_directory("score.dat"));
    EXPECT_EQ(read("name.dat"), "Kim") << "the other file is still written";
}

}  // namespace
