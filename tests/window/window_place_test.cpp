/*
 * Checks how the window's place and sound level are kept between runs and how far a stored state
 * is believed. The first tests take the text form there and back and feed it damaged input. The
 * next ones fit a place to the screens present and choose the starting level from settings and
 * stored state. The last ones go through real files in a scratch directory, including things at
 * the path that could block a reader or never end.
 */
#include "host/desktop/window_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/timed_child.h"

namespace host {
namespace {

TEST(WindowPlace, ReadsBackWhatItWrites) {
    // The values differ from one another, and x is negative as on a screen left of the main one,
    // so swapped fields or a lost sign would show.
    const WindowState state{{-40, 1100, 1280, 960, true}, {30, false}};
    const auto read = parseWindowState(windowStateText(state));
    // An assertion, not an expectation: the lines below dereference the optional, which must not
    // be empty.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->place.x, -40);
    EXPECT_EQ(read->place.y, 1100);
    EXPECT_EQ(read->place.width, 1280);
    EXPECT_EQ(read->place.height, 960);
    EXPECT_TRUE(read->place.fullscreen);
    EXPECT_EQ(read->level.volume, 30);
    EXPECT_FALSE(read->level.on);
}

// The state an earlier version left, without the sound level, still gives
// the window back.
TEST(WindowPlace, AStateWithoutTheLevelKeepsThePlaceAndTheDefaultLevel) {
    const auto read = parseWindowState("10 20 640 480 fullscreen\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->place.x, 10);
    EXPECT_EQ(read->place.height, 480);
    EXPECT_TRUE(read->place.fullscreen);
    EXPECT_EQ(read->level.volume, SoundLevel{}.volume);
    EXPECT_EQ(read->level.on, SoundLevel{}.on);
}

TEST(WindowPlace, ADamagedFileIsNotUsed) {
    // INT_MIN fits an int and so gets past number parsing, but is still refused as a coordinate;
    // 99999999999 does not fit at all. The other texts each break one thing, such as a missing or
    // extra word, a zero width or a volume of 101. A level cut off after its volume is refused
    // too, though one missing altogether is accepted above.
    const std::string smallest = std::to_string(INT_MIN);
    for (const std::string& text :
         {std::string(), std::string("10 20 640"), std::string("10 20 640 480 windowed 100"),
          std::string("10 20 640 480 maximised 100 on"), std::string("10 20 0 480 windowed 100 on"),
          std::string("10 20 640 99999 windowed 100 on"),
          std::string("10 20 640 480 windowed 101 on"),
          std::string("10 20 640 480 windowed 100 loud"),
          std::string("10 20 640 480 windowed 100 on extra"),
          std::string("a b c d windowed 100 on"), std::string("10x 20 640 480 windowed 100 on"),
          smallest + " 20 640 480 windowed 100 on", "10 " + smallest + " 640 480 windowed 100 on",
          std::string("99999999999 20 640 480 windowed 100 on")}) {
        EXPECT_FALSE(parseWindowState(text)) << text;
    }
}

TEST(WindowPlace, APlaceOffEveryScreenIsNotUsed) {
    const std::vector<PixelRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlace place;
        int onScreen;  // -1: none
    };
    // The middle of the top edge decides. At x -600 and width 1280 it lies at -600 + 640 = 40, on
    // the first screen; at x -1000 it lies at -360, on none. At x 3300 and width 640 it is 3620,
    // past the second screen's right edge at 1920 + 1280 = 3200.
    const Case cases[] = {
        {{100, 100, 1280, 960, false}, 0},
        {{2000, 500, 640, 480, false}, 1},    // on the second screen
        {{-600, 10, 1280, 960, false}, 0},    // half off, its top's middle on
        {{-1000, 10, 1280, 960, false}, -1},  // its top's middle off
        {{100, 1100, 640, 480, false}, -1},   // below the first screen
        {{3300, 0, 640, 480, false}, -1},     // a screen since unplugged
        {{1 << 20, 1 << 20, 16384, 16384, false}, -1},
    };
    for (const Case& c : cases) {
        const auto under = screenUnder(c.place, screens);
        EXPECT_EQ(under.has_value(), c.onScreen >= 0) << c.place.x << "," << c.place.y;
        // A failed expectation does not stop the loop, so both sides are checked before the
        // optional and the index are used. Comparing x is enough, as the two screens start at 0
        // and 1920.
        if (under && c.onScreen >= 0) {
            EXPECT_EQ(under->x, screens[static_cast<size_t>(c.onScreen)].x);
        }
    }
}

TEST(WindowPlace, AWindowIsNoLargerThanItsScreen) {
    const PixelRect screen{1920, 0, 1280, 1024};
    const PixelSize bounded = boundedBy({16384, 16384}, screen);
    EXPECT_EQ(bounded.width, 1280);
    EXPECT_EQ(bounded.height, 1024);
    const PixelSize kept = boundedBy({960, 720}, screen);
    EXPECT_EQ(kept.width, 960);
    EXPECT_EQ(kept.height, 720);
    // The frame's size is the lower limit, and it holds even against a screen given as 100 by 100.
    const PixelSize smallest = boundedBy({1, 1}, {0, 0, 100, 100});
    EXPECT_EQ(smallest.width, kFrameWidth);
    EXPECT_EQ(smallest.height, kFrameHeight);
}

TEST(WindowPlace, ThePlayersSoundSettingsWinOverTheLevelLeft) {
    const std::optional<WindowState> left = WindowState{{}, {30, false}};
    struct Case {
        std::optional<int> volume;
        std::optional<bool> on;
        std::optional<WindowState> left;
        int heard;
    };
    // Volume and on/off are settled separately, each from the setting, then the stored state, then
    // the default. So a volume of 70 alone stays silent when the sound was left off, and turning
    // it on without a volume brings back the stored 30.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 100},
        {std::nullopt, std::nullopt, left, 0},
        {std::nullopt, true, left, 30},
        {70, std::nullopt, left, 0},
        {70, true, left, 70},
        {70, std::nullopt, std::nullopt, 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startLevel(c.volume, c.on, c.left).heard(), c.heard)
            << c.volume.value_or(-1) << " " << c.on.value_or(false);
    }
}

using WindowStateFileTest = testenv::ScratchDirectoryTest;

TEST_F(WindowStateFileTest, IsKeptInTheStateHome) {
    const ScopedEnvironment state("XDG_STATE_HOME", directory_.c_str());
    const std::string path = windowPlacePath();
    EXPECT_EQ(path, directory_.string() + "/kestrovane/window");
    // No state file has been written yet, which gives no state. The write below then has to make
    // the kestrovane directory itself, as the test does not.
    EXPECT_FALSE(readWindowState(path));
    ASSERT_TRUE(writeWindowState(path, {{5, 6, 700, 525, false}, {60, true}}));
    const auto read = readWindowState(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->place.width, 700);
    EXPECT_FALSE(read->place.fullscreen);
    EXPECT_EQ(read->level.volume, 60);
}

TEST_F(WindowStateFileTest, WhatIsNoPlainFileThereIsAWarningAndNoState) {
    std::filesystem::create_directory(directory_ / "directory");
    // Opening a fifo for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, hence the time limit on the read below.
    ASSERT_EQ(::mkfifo((directory_ / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", directory_ / "zero");
    // Starts with a valid state, so it is the 1024 blanks after it that must get the file refused.
    std::ofstream(directory_ / "long") << "1 2 640 480 windowed 100 on" << std::string(1024, ' ');
    for (const char* name : {"directory", "fifo", "zero", "long"}) {
        const std::string path = (directory_ / name).string();
        std::string said;
        EXPECT_TRUE(testenv::trueInTime(
            2, [&] { return !readWindowState(path); }, said))
            << name;
        // One line of warning, not one per failed step, and it has to name the path.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << name << ": " << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace host
