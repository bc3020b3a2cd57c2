// The check of the game's files before the title screen.
#include "shell/game_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "game_directory.h"
#include "support/platform_skips.h"

namespace {

namespace fs = std::filesystem;

using GameFiles = InGameDirectory;

// Returns what the check wrote to standard error and hands its verdict back through passed.
// Callers first set passed to the opposite of what they expect, so a verdict that was never stored
// would fail the test.
std::string checkedOutput(bool& passed) {
    ::testing::internal::CaptureStderr();
    passed = shell::checkGameFiles();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(GameFiles, AnEmptyDirectoryNamesEveryPictureWhereItLookedAndWhatMakesThem) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    const fs::path empty = directory_ / "empty";
    fs::create_directory(empty);
    // The check looks in the working directory, so moving here hides all the files from it.
    fs::current_path(empty);
    bool passed = true;
    const std::string said = checkedOutput(passed);
    EXPECT_FALSE(passed);
    for (const char* fileName : shell::kPictureFiles) {
        EXPECT_NE(said.find(fileName), std::string::npos) << fileName;
    }
    EXPECT_NE(said.find(fs::current_path().string()), std::string::npos) << said;
    EXPECT_NE(said.find("./play.sh"), std::string::npos) << said;
    EXPECT_EQ(said.find("sound file"), std::string::npos) << "the pictures alone decide";
}

// A FIFO in a picture's place is named without waiting for a writer.
TEST_F(GameFiles, OnlyTheUnreadablePicturesAreNamed) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    // Three ways to be unreadable: gy.dat is missing, bl.dat is a directory and npe.dat is a FIFO.
    fs::remove("gy.dat");
    fs::remove("bl.dat");
    fs::create_directory("bl.dat");
    fs::remove("npe.dat");
    ASSERT_EQ(mkfifo("npe.dat", 0600), 0);
    bool passed = true;
    const std::string said = checkedOutput(passed);
    EXPECT_FALSE(passed);
    // The names come in the check's order, not that of the removals, and the newline shows that no
    // other picture follows.
    EXPECT_NE(said.find("unreadable: bl.dat gy.dat npe.dat\n"), std::string::npos) << said;
}

TEST_F(GameFiles, AMissingSoundIsOneWarningAndTheGameGoesOn) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    fs::remove("anti.dwd");
    bool passed = false;
    const std::string said = checkedOutput(passed);
    EXPECT_TRUE(passed);
    // The whole output is compared, so a second warning for the same file would fail.
    EXPECT_EQ(said,
              "warning: sound file anti.dwd not loaded (No such file or directory); it plays as "
              "silence\n");
}

TEST_F(GameFiles, ADamagedPictureIsOneWarningAndTheGameGoesOn) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    // Half a file can still be opened, so it is reported as damaged, not unreadable, and does not
    // stop the game.
    fs::resize_file("r1b.dat", fs::file_size("r1b.dat") / 2);
    bool passed = false;
    const std::string said = checkedOutput(passed);
    EXPECT_TRUE(passed);
    EXPECT_EQ(said,
              "warning: picture file r1b.dat is cut short or damaged; it is shown as decoded\n");
}

TEST_F(GameFiles, TheGeneratedDataPassesInSilence) {
    bool passed = false;
    EXPECT_EQ(checkedOutput(passed), "");
    EXPECT_TRUE(passed);
}

}  // namespace
