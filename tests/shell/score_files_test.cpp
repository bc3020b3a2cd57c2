// Reading and writing the best score and its holder's name.
#include "shell/score_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "state/game_state.h"
#include "support/platform_skips.h"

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
          Case{"99999999999", "Bartholomew-the-great", INT32_MAX, "Bartholomew-t"},
          Case{"2147483648", "Ann", INT32_MAX, "Ann"}, Case{"-2147483649", "Ann", INT32_MIN, "Ann"},
          Case{"-99999999999", "Ann", INT32_MIN, "Ann"}}) {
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

// What a child process wrote on its error stream while it ran `work`.
template <typename Work>
std::string errorsOfChild(Work work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        work();
        std::cerr.flush();
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string errors;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not end well";
    return errors;
}

int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(ScoreFiles, AWriteBeyondTheFileSizeLimitKeepsTheOldFilesAndSaysSo) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    write("score.dat", "4375");
    write("name.dat", "Ann");
    const std::string errors = errorsOfChild([] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the game does: the write fails instead
        const rlimit nothing{0, 0};
        setrlimit(RLIMIT_FSIZE, &nothing);
        game.storedHighScore = 4375;
        game.highScore = 9000;
        std::strcpy(game.playerName, "Kim");
        shell::writeHighScoreFiles();
    });
    EXPECT_EQ(read("score.dat"), "4375");
    EXPECT_EQ(read("name.dat"), "Ann");
    EXPECT_EQ(countLines(errors), 2) << errors;
    EXPECT_NE(errors.find("score.dat not written (File too large)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("name.dat not written (File too large)"), std::string::npos) << errors;
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST_F(ScoreFiles, AKillDuringTheWriteLeavesTheOldContentOrTheNew) {
    std::mt19937 random(14);
    for (int attempt = 0; attempt < 100; ++attempt) {
        write("score.dat", "4375");
        write("name.dat", "Ann");
        const pid_t child = fork();
        if (child == 0) {
            game.storedHighScore = 4375;
            game.highScore = 123456;
            std::strcpy(game.playerName, "Kimberley");
            for (;;) {
                shell::writeHighScoreFiles();
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string score = read("score.dat");
        const std::string name = read("name.dat");
        ASSERT_TRUE(score == "4375" || score == "123456") << "attempt " << attempt << ": " << score;
        ASSERT_TRUE(name == "Ann" || name == "Kimberley") << "attempt " << attempt << ": " << name;
    }
}

TEST_F(ScoreFiles, PermissionsAreThoseAWriteInPlaceWouldGive) {
    struct Case {
        bool existing;
        mode_t mode;  // of the existing file, or the umask for a new one
        mode_t expected;
    };
    for (const Case c : {Case{true, 0604, 0604}, Case{false, 027, 0640}}) {
        fs::remove("score.dat");
        const mode_t previous = umask(c.existing ? 077 : c.mode);
        if (c.existing) {
            write("score.dat", "1");
            chmod("score.dat", c.mode);
        }
        shell::writeHighScoreFiles();
        umask(previous);
        struct stat status {};
        ASSERT_EQ(stat("score.dat", &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.expected) << "not the temporary file's 0600";
    }
}

TEST_F(ScoreFiles, AFifoInPlaceOfAFileCountsAsMissing) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    ASSERT_EQ(mkfifo("score.dat", 0644), 0);
    ASSERT_EQ(mkfifo("name.dat", 0644), 0);
    shell::readHighScoreFiles();  // must not wait for a writer
    EXPECT_EQ(game.highScore, 0);
    EXPECT_STREQ(game.storedHighName, "xxxxxxxxx");
    game.highScore = 10;
    std::strcpy(game.playerName, "Kim");
    shell::writeHighScoreFiles();
    EXPECT_EQ(read("score.dat"), "10");
    EXPECT_EQ(read("name.dat"), "Kim");
}

TEST_F(ScoreFiles, AFileThatCannotBeReplacedIsKeptWithAWarning) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    fs::create_directory("score.dat");  // refuses the rename
    game.highScore = 7;
    std::strcpy(game.playerName, "Kim");
    testing::internal::CaptureStderr();
    shell::writeHighScoreFiles();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_directory("score.dat"));
    EXPECT_EQ(errors,
              "warning: score file score.dat not written (Is a directory); it is left as "
              "it was\n");
    EXPECT_EQ(read("name.dat"), "Kim") << "the other file is still written";
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

}  // namespace
