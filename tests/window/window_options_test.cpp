/*
 * Checks how the wishes from the command line and the settings file merge into one set of window
 * options. The fixture points the XDG config and state homes into a fresh temporary directory, so
 * that the paths derived from them land there. The tests then write a settings file, call
 * playerWindowOptions and compare the result.
 */
#include "host/sdl/window_options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/scoped_environment.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class WindowOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/kestrovane-options-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory_ = name;
        config_.emplace("XDG_CONFIG_HOME", (directory_ / "config").c_str());
        state_.emplace("XDG_STATE_HOME", (directory_ / "state").c_str());
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path directory_;
    // Optional because the values depend on the directory, which exists only once SetUp has run.
    std::optional<ScopedEnvironment> config_, state_;
};

// Either the command line or the player's file keeps the window running.
TEST_F(WindowOptionsTest, TheCommandLinesWishesAndThePlayersFileMeet) {
    struct Case {
        const char* file;
        bool commandLine;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"keep_running = off\n", false, false},
        {"keep_running = off\n", true, true},
        {"keep_running = on\n", false, true},
    };
    const fs::path file = directory_ / "mine.conf";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // it is read below, and each case replaces the last one's. The volume line shows that the
        // file was read whichever way keep_running goes.
        std::ofstream(file) << c.file << "volume = 40\n";
        WindowOptions asked;
        asked.sound = false;
        asked.verbose = true;
        asked.keepRunning = c.commandLine;
        const WindowOptions options = playerWindowOptions(asked, file.string());
        EXPECT_EQ(options.keepRunning, c.keepsRunning) << c.file << c.commandLine;
        EXPECT_FALSE(options.sound);
        EXPECT_TRUE(options.verbose);
        EXPECT_EQ(options.settings.volume, 40);
        EXPECT_EQ(options.placeFile, (directory_ / "state" / "kestrovane" / "window").string());
    }
}

TEST_F(WindowOptionsTest, WithoutAFileNamedThePlayersOwnIsRead) {
    const fs::path usual = directory_ / "config" / "kestrovane" / "kestrovane.conf";
    // An output stream creates the file but not its parent directories.
    fs::create_directories(usual.parent_path());
    std::ofstream(usual) << "volume = 25\n";
    EXPECT_EQ(playerWindowOptions({}, "").settings.volume, 25);
}

}  // namespace
}  // namespace host
