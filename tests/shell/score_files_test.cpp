// Reading and writing the best score and its holder's name.
#include "shell/score_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "os/file_lock.h"
#include "shell/shared_record.h"
#include "state/game_state.h"
#include "support/in_scratch_directory.h"
#include "support/platform_skips.h"

namespace {

using state::game;
namespace fs = std::filesystem;

// Each test begins from a reset game state, so a score or name that one test left in the shared
// `game` cannot reach the next. The tests use bare file names such as score.dat, so the base SetUp
// has to run as well to give them a scratch directory.
class ScoreFiles : public InScratchDirectory {
  protected:
    void SetUp() override {
        state::resetGameState();
        InScratchDirectory::SetUp();
    }
};

TEST_F(ScoreFiles, MissingFilesGiveDefaults) {
    shell::readHighScoreFiles();
    EXPECT_EQ(game.highScore, 0);
    EXPECT_EQ(game.storedHighScore, 0);
    EXPECT_STREQ(game.storedHighName, "xxxxxxxxx");
    // Nothing raised highScore after the read, so it still equals storedHighScore. The write
    // therefore keeps the stored name and does not take playerName.
    shell::writeHighScoreFiles();
    EXPECT_EQ(read("score.dat"), "0");
    EXPECT_EQ(read("name.dat"), "xxxxxxxxx") << "a final score of 0 keeps the x's";
}

// Pins how loosely the two files are read. The score may have white space around it, text that is
// no number counts as 0, and a number outside int32_t is held at the nearer end. The name stops at
// the first white space or after 13 characters.
TEST_F(ScoreFiles, ReadsWhatTheFilesHold) {
    struct Case {
        const char* score;
        const char* name;
        int32_t highScore;
        const char* storedName;
    };
    // "Jo Ann" is cut to "Jo" at the space, and a name of blanks gives an empty string, not the
    // nine x's of a missing file. 2147483648 and -2147483649 lie just one past the ends of
    // int32_t, so they catch a clamp that is off by one.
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

// The holder's name changes only on a strictly higher score.
TEST_F(ScoreFiles, PlayerNameIsSavedOnlyWhenTheRecordWasBeaten) {
    struct Case {
        int32_t finalHigh;
        const char* savedName;
    };
    // With 500 stored, a final 500 is a tie and leaves Ann in name.dat, while 501 puts Kim Lee
    // there. The player is Kim Lee in both cases, so the score alone decides.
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
    // The work runs in a forked child, so the limits, signal settings and game state it changes
    // end with that process and do not touch later tests.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return "";
    }
    const pid_t child = fork();
    if (child == 0) {
        // Done before the work starts, so that whatever it writes to the error stream goes into
        // the pipe and not to the test's own output.
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        work();
        // `_exit` flushes no streams, hence the flush before it. It also keeps the child from
        // going on into the rest of the test program.
        std::cerr.flush();
        _exit(0);
    }
    // The parent has to close its own copy of the write end. While that stays open, the read loop
    // below would never see the end of the stream and would hang.
    close(pipeEnds[1]);
    std::string errors;
    char buffer[256];
    // Reads until the child's end of the pipe is closed. This comes before waitpid because a child
    // that had filled the pipe would block on its write, and both processes would then wait for
    // each other.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal or ending with another code fails here, so an empty error text
    // cannot hide a crash.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not end well";
    return errors;
}

TEST_F(ScoreFiles, AWriteBeyondTheFileSizeLimitKeepsTheOldFilesAndSaysSo) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    write("score.dat", "4375");
    write("name.dat", "Ann");
    const std::string errors = errorsOfChild([] {
        std::signal(SIGXFSZ, SIG_IGN);  // as the game does: the write fails instead
        // With a limit of zero bytes the first byte written to a regular file fails with EFBIG,
        // whose text is "File too large". The pipe is no regular file, so the warning still gets
        // through.
        const rlimit nothing{0, 0};
        setrlimit(RLIMIT_FSIZE, &nothing);
        // The child does not read the files first, so the stored score is set by hand to match
        // score.dat. 9000 then beats it and a write is attempted.
        game.storedHighScore = 4375;
        game.highScore = 9000;
        std::strcpy(game.playerName, "Kim");
        shell::writeHighScoreFiles();
    });
    EXPECT_EQ(read("score.dat"), "4375");
    EXPECT_EQ(read("name.dat"), "Ann");
    // The whole error text is compared, so a second warning, for name.dat, would fail the test
    // too.
    EXPECT_EQ(errors,
              "warning: score file score.dat not written (File too large); the old record is "
              "left as it was\n");
    EXPECT_EQ(entries(), (std::set<std::string>{"name.dat", "score.dat"}))
        << "no temporary file is left behind";
}

// What the next start finds, once it has settled what a kill left. The
// child writes ever better records, each name telling its score, so that any
// mix of two shows.
TEST_F(ScoreFiles, AKillDuringTheWriteLeavesTheOldPairOrTheNew) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    // The fixed seed gives the same series of delays on each run, though where a kill lands still
    // depends on how the processes are scheduled.
    std::mt19937 random(14);
    for (int attempt = 0; attempt < 100; ++attempt) {
        write("score.dat", "4375");
        write("name.dat", "Ann");
        const pid_t child = fork();
        if (child == 0) {
            shell::readHighScoreFiles();
            // The loop has no end; only the SIGKILL below stops the child. Each score is one above
            // the last, so each write beats the stored record and has to replace the name as well
            // as the score.
            for (int32_t score = 5000;; ++score) {
                game.highScore = score;
                const std::string name = "K" + std::to_string(score);
                std::strcpy(game.playerName, name.c_str());
                shell::writeHighScoreFiles();
            }
        }
        // From the first record written on, every moment is inside a write.
        for (int wait = 0; wait < 2000 && read("score.dat") == "4375"; ++wait) {
            // At most 2000 sleeps of a millisecond, so a child that never manages to write cannot
            // hang the test.
            usleep(1000);
        }
        // The kill comes up to 3 ms later, at a different moment in each attempt, so that over 100
        // attempts it falls on different steps of the write.
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        // Waiting for the child makes sure it has ended before the files are settled and read;
        // otherwise it could still be changing them.
        waitpid(child, nullptr, 0);
        shell::settleInterruptedRecord();
        const std::string score = read("score.dat");
        const std::string pair = score + "/" + read("name.dat");
        // A score of 5003 has to stand beside K5003. A mix such as 5003/K5002 or 5003/Ann fails.
        ASSERT_TRUE(pair == "4375/Ann" || pair == score + "/K" + score)
            << "attempt " << attempt << ": " << pair;
        // record.new is not in the expected set either, so settling must have used it up or
        // removed it.
        ASSERT_EQ(entries(), (std::set<std::string>{"name.dat", "score.dat"}))
            << "attempt " << attempt << ": nothing of the write is left";
    }
}

TEST_F(ScoreFiles, PermissionsAreThoseAWriteInPlaceWouldGive) {
    struct Case {
        bool existing;
        mode_t mode;  // of the existing file, or the umask for a new one
        mode_t expected;
    };
    // An existing file keeps its own 0604. A new one gets what a plain creation would give it:
    // 0666 without the umask bits 027 is 0640.
    for (const Case c : {Case{true, 0604, 0604}, Case{false, 027, 0640}}) {
        fs::remove("score.dat");
        // For the existing file the umask is 077, under which a new file would get 0600. A result
        // of 0604 can then only have come from the old file's mode.
        const mode_t previous = umask(c.existing ? 077 : c.mode);
        if (c.existing) {
            write("score.dat", "1");
            chmod("score.dat", c.mode);
        }
        shell::readHighScoreFiles();
        shell::writeHighScoreFiles();
        // The umask belongs to the whole process, so it is put back before the ASSERT below, which
        // could leave the test early.
        umask(previous);
        struct stat status {};
        ASSERT_EQ(stat("score.dat", &status), 0);
        // The mask drops the file type bits of st_mode and leaves the permission bits.
        EXPECT_EQ(status.st_mode & 07777, c.expected) << "not the temporary file's 0600";
    }
}

// An ordinary open of a FIFO for reading blocks until some process opens it for writing, which
// would hang the game at its start. The read has to give the defaults instead, and the later write
// has to put regular files in place of both FIFOs.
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

TEST_F(ScoreFiles, WhenEitherFileCannotBeReplacedNeitherChanges) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    for (const char* blocked : {"score.dat", "name.dat"}) {
        // The round before left a directory under one of the two names, so both are cleared
        // whatever they are.
        fs::remove_all("score.dat");
        fs::remove_all("name.dat");
        write("score.dat", "500");
        write("name.dat", "Ann");
        fs::remove(blocked);
        // Renaming a file onto a directory fails with EISDIR, the "Is a directory" of the warning.
        fs::create_directory(blocked);  // refuses the rename
        game.highScore = 7000;
        std::strcpy(game.playerName, "Kim");
        testing::internal::CaptureStderr();
        shell::writeHighScoreFiles();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_directory(blocked));
        EXPECT_EQ(errors, "warning: score file " + std::string(blocked) +
                              " not written (Is a directory); the old record is left as it was\n");
        // Blocking each file in turn covers both orders of replacement. With name.dat blocked,
        // score.dat must still read 500 and not 7000, or Ann would be credited with Kim's score.
        const char* other = std::strcmp(blocked, "score.dat") == 0 ? "name.dat" : "score.dat";
        EXPECT_EQ(read(other), std::strcmp(blocked, "score.dat") == 0 ? "Ann" : "500")
            << "the other file is not written alone";
        EXPECT_EQ(entries(), (std::set<std::string>{"name.dat", "score.dat"}))
            << "no temporary file is left behind";
    }
}

TEST_F(ScoreFiles, ALinkedFileIsReplacedWhereTheLinkPoints) {
    fs::create_directory("kept");
    write("kept/best.txt", "500");
    fs::create_symlink("kept/best.txt", "score.dat");
    game.highScore = 7000;
    std::strcpy(game.playerName, "Kim");
    shell::writeHighScoreFiles();
    EXPECT_TRUE(fs::is_symlink("score.dat"));
    EXPECT_EQ(read("kept/best.txt"), "7000");
    EXPECT_EQ(read("name.dat"), "Kim");
    // The target's own directory is checked too, since a temporary file may have been made beside
    // the target.
    EXPECT_EQ(entries("kept"), std::set<std::string>{"best.txt"});
}

TEST_F(ScoreFiles, TheNextStartCompletesABetterPendingRecordAndRemovesWhatAKillLeft) {
    struct Case {
        const char* pending;
        const char* pair;  // what the start leaves
    };
    // A pending record is a score, a line break and a name, which may be empty. 101 beats the
    // stored 100 and is taken even without a name; 100 is only a tie and is dropped. "10450" has
    // no line break, so it counts as cut short despite its higher score, and 1x and 99999999999
    // are no valid scores.
    for (const Case c : {Case{"10450\nKim Lee", "10450/Kim Lee"}, Case{"101\n", "101/"},
                         Case{"100\nKim", "100/Oldname"}, Case{"-5\nKim", "100/Oldname"},
                         Case{"10450", "100/Oldname"}, Case{"1x\nKim", "100/Oldname"},
                         Case{"99999999999\nKim", "100/Oldname"},
                         Case{"7\nBartholomew-the-great", "100/Oldname"}}) {
        write("score.dat", "100");
        write("name.dat", "Oldname");
        write("record.new", c.pending);
        // Leftovers are known by their prefix and exactly six characters after it. The name with
        // seven characters, 1234567, belongs to the player and stays, and so does
        // .name.dat.Ab12Cd, which has six but another prefix.
        write(".kestrovane-tmp-Ab12Cd", "10450");
        write(".kestrovane-tmp-000000", "1\nx");
        for (const char* players : {".score.dat.backup", ".name.dat.2024v1", ".name.dat.Ab12Cd",
                                    ".kestrovane-tmp-1234567"}) {
            write(players, "the player's own");
        }
        shell::settleInterruptedRecord();
        EXPECT_EQ(read("score.dat") + "/" + read("name.dat"), c.pair) << c.pending;
        // record.new is gone in each case, whether it was taken or refused.
        EXPECT_EQ(entries(), (std::set<std::string>{".kestrovane-tmp-1234567", ".name.dat.2024v1",
                                                    ".name.dat.Ab12Cd", ".score.dat.backup",
                                                    "name.dat", "score.dat"}))
            << c.pending;
    }
}

TEST_F(ScoreFiles, APendingRecordThatCannotBeCompletedWaitsForTheNextStart) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    write("score.dat", "100");
    // A directory under name.dat blocks half of the pair, so the better pending record cannot be
    // put in place.
    fs::create_directory("name.dat");
    write("record.new", "10450\nKim");
    testing::internal::CaptureStderr();
    shell::settleInterruptedRecord();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "warning: the last game's record is not in place yet (name.dat not written (Is a "
              "directory)); it is tried again at the next start\n");
    // score.dat could have been replaced, but must not be without its name. record.new stays
    // whole, as it is now the sole copy of the new record.
    EXPECT_EQ(read("score.dat"), "100");
    EXPECT_EQ(read("record.new"), "10450\nKim");
    // With the obstacle gone, a second settling finishes the job from the same record.new.
    fs::remove("name.dat");
    shell::settleInterruptedRecord();
    EXPECT_EQ(read("score.dat") + "/" + read("name.dat"), "10450/Kim");
    EXPECT_FALSE(fs::exists("record.new"));
}

// Two games that read the same record at their start end together, each
// pausing between reading the stored record again and writing its own.
TEST_F(ScoreFiles, TwoGamesEndingTogetherKeepTheBetterRecordWithItsHolder) {
    SKIP_WITHOUT_POSIX_PROCESSES();
    struct Game {
        int32_t score;
        const char* name;
    };
    // The pairs cover the better score coming first, the better score coming second, a first game
    // that only ties the stored 1000, and two equal scores.
    for (const auto& [first, second] : {std::pair{Game{5000, "Alice"}, Game{3000, "Bob"}},
                                        std::pair{Game{3000, "Bob"}, Game{5000, "Alice"}},
                                        std::pair{Game{1000, "Bob"}, Game{5000, "Alice"}},
                                        std::pair{Game{5000, "Bob"}, Game{5000, "Alice"}}}) {
        write("score.dat", "1000");
        write("name.dat", "Old");
        // Read before the forks, so both children inherit a stored score of 1000. The later one
        // can learn of the other's record only by reading the files again.
        shell::readHighScoreFiles();
        pid_t games[2];
        int start = 0;
        for (const Game& each : {first, second}) {
            games[start] = fork();
            if (games[start] == 0) {
                setenv("KESTROVANE_TEST_RECORD_PAUSE_MS", "100", 1);
                // The second game starts its write 20 ms after the first, well inside the first
                // one's pause of 100 ms, so the two writes overlap unless something keeps them
                // apart.
                usleep(static_cast<useconds_t>(start) * 20000);
                game.highScore = each.score;
                std::strcpy(game.playerName, each.name);
                shell::writeHighScoreFiles();
                // Without this the child would go on through the loop and fork games of its own.
                _exit(0);
            }
            ++start;
        }
        for (const pid_t each : games) {
            waitpid(each, nullptr, 0);
        }
        // The comparison is strict, so of two scores of 5000 the first game, Bob's, keeps the
        // record.
        const Game& best = second.score > first.score ? second : first;
        EXPECT_EQ(read("score.dat") + "/" + read("name.dat"),
                  std::to_string(best.score) + "/" + best.name)
            << first.name << " " << first.score << " then " << second.name << " " << second.score;
        EXPECT_EQ(entries(), (std::set<std::string>{"name.dat", "score.dat"}));
    }
}

TEST_F(ScoreFiles, AStartLeavesTheFilesOfAGameThatHoldsTheLock) {
    SKIP_WITHOUT_FILE_LOCKS();
    write("score.dat", "100");
    write("name.dat", "Oldname");
    write("record.new", "7150\nBest");
    write(".kestrovane-tmp-Ab12Cd", "7150");
    {
        std::string reason;
        // Stands for another game in the middle of its write. While it is held, settling must
        // touch neither record.new nor the temporary file, since both may still be in use.
        const os::FileLock writing(shell::kGameDirectoryLock, true, reason);
        ASSERT_TRUE(writing.held()) << reason;
        shell::settleInterruptedRecord();
        EXPECT_EQ(read("score.dat") + "/" + read("name.dat"), "100/Oldname");
        EXPECT_TRUE(fs::exists(".kestrovane-tmp-Ab12Cd"));
        EXPECT_TRUE(fs::exists("record.new"));
    }
    // The lock was given up at the end of the block above, so the same call now completes the
    // record: 7150 beats 100.
    shell::settleInterruptedRecord();
    EXPECT_EQ(read("score.dat") + "/" + read("name.dat"), "7150/Best");
    EXPECT_EQ(entries(), (std::set<std::string>{"name.dat", "score.dat"}));
}

// A pending record that cannot be read would block every record after it.
TEST_F(ScoreFiles, APendingRecordThatIsNoFileIsClearedSoThatTheNextGameRecords) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    struct Case {
        const char* kind;
        const char* said;  // after "warning: record.new was "
    };
    for (const Case c :
         {Case{"directory", "a directory, moved aside to record.new.aside-"},
          Case{"link to a directory", "a link to what cannot be read as a file, removed"},
          Case{"fifo", "not a regular file, removed"},
          Case{"unreadable", "a file that cannot be read, removed"}}) {
        const std::string kind = c.kind;
        // Empties the directory between kinds. This also removes a directory moved aside in an
        // earlier round, whose full name the test does not know.
        for (const auto& entry : fs::directory_iterator(".")) {
            fs::remove_all(entry.path());
        }
        write("score.dat", "100");
        write("name.dat", "Oldname");
        if (kind == "directory") {
            // The directory has something in it, so a plain remove would fail.
            fs::create_directories("record.new/inside");
        } else if (kind == "link to a directory") {
            fs::create_directory("kept");
            fs::create_directory_symlink("kept", "record.new");
        } else if (kind == "fifo") {
            ASSERT_EQ(mkfifo("record.new", 0644), 0);
        } else {
            write("record.new", "7150\nBest");
            chmod("record.new", 0);
            // Some users, such as root, can open a file even with mode 0. The case cannot be set
            // up for them and is passed over.
            if (FILE* readable = std::fopen("record.new", "r")) {
                std::fclose(readable);
                std::cout << "every file is readable to this user; an unreadable one not tried\n";
                continue;
            }
        }
        testing::internal::CaptureStderr();
        shell::settleInterruptedRecord();
        const std::string errors = testing::internal::GetCapturedStderr();
        // Compares only the start of the warning, because the name a directory is moved to ends in
        // characters the test cannot foresee.
        EXPECT_EQ(errors.rfind("warning: record.new was " + std::string(c.said), 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // symlink_status looks at the link itself. A plain exists would follow it and call a
        // dangling link absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status("record.new"))) << c.kind;
        EXPECT_TRUE(kind != "link to a directory" || fs::is_directory("kept"))
            << "what a link leads to stays";
        game.highScore = 200;
        std::strcpy(game.playerName, "Kim");
        // The next game's write has to succeed without a word, which shows that nothing is left in
        // the way of new records.
        testing::internal::CaptureStderr();
        shell::writeHighScoreFiles();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(read("score.dat") + "/" + read("name.dat"), "200/Kim") << c.kind;
    }
}

}  // namespace
