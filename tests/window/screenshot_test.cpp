/*
 * Saves screenshots into a folder of the test's own and decodes them again to compare with the
 * frame they came from. The first three tests call saveScreenshot directly with a made-up picture
 * and palette. The last one puts the same two into a running machine, presses F12 in the window
 * and then looks at the folder, at the scan codes and at what was said on stderr.
 */
#include "host/desktop/screenshot.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "host/common/frame_pixels.h"
#include "host/sdl/window_host.h"
#include "machine/machine.h"
#include "png_reader.h"
#include "support/scoped_environment.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests apart, also when several processes run at
        // once.
        directory_ = fs::temp_directory_path() /
                     ("kestrovane-shots-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder must not exist yet: the first tests rely on saveScreenshot to make it.
        fs::remove_all(directory_);
        for (size_t i = 0; i < machine::kVisibleBytes; ++i) {
            // 16 blocks across and 8 down, each with its own colour number from 0 to 127. Pixel
            // (25, 30) lies in row 1, column 1, and gets 17.
            pixels_[i] = static_cast<uint8_t>((i / 320 / 25) * 16 + (i % 320) / 20);
        }
        for (size_t i = 0; i < machine::kDacBytes; ++i) {
            // Kept below 64, as the VGA palette holds six bits for each of red, green and blue.
            dac_[i] = static_cast<uint8_t>((i * 7) % 64);
        }
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path directory_;
    uint8_t pixels_[machine::kVisibleBytes];
    uint8_t dac_[machine::kDacBytes];
};

TEST_F(ScreenshotTest, BothPicturesDecodeToTheFrameAsShown) {
    const auto saved = saveScreenshot(directory_.string(), pixels_, dac_, 0, 1280, 960);
    ASSERT_TRUE(saved);
    const std::string& path = saved->frame;
    const DecodedPng small = readPng(path);
    ASSERT_EQ(small.width, 320);
    ASSERT_EQ(small.height, 200);
    EXPECT_EQ(small.rgb, frameRgb(pixels_, dac_));

    // The wide copy's name is the frame's without its ".png", followed by the size.
    const std::string widePath = path.substr(0, path.size() - 4) + "-1280x960.png";
    EXPECT_EQ(saved->wide, widePath);
    const DecodedPng wide = readPng(widePath);
    ASSERT_EQ(wide.width, 1280);
    ASSERT_EQ(wide.height, 960);
    // The frame's blocks of 20 x 25 pixels are 80 x 120 there; well inside
    // one the colour is the block's own, at its edge a blend.
    const uint8_t* inside = &wide.rgb[(60 * 1280 + 40) * 3];
    const uint8_t* source = &small.rgb[(12 * 320 + 10) * 3];
    EXPECT_EQ(std::vector<uint8_t>(inside, inside + 3), std::vector<uint8_t>(source, source + 3));
    EXPECT_EQ(wide.rgb, scaledAsShown(pixels_, dac_, 1280, 960));
    // Compressed: this frame of flat blocks takes a small part of its 3.7 MB.
    EXPECT_LT(fs::file_size(widePath), 200'000u);

    int files = 0;
    for (const auto& entry : fs::directory_iterator(directory_)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++files;
    }
    // Just the two pictures; a temporary file left behind would be counted too.
    EXPECT_EQ(files, 2);
}

TEST_F(ScreenshotTest, TheCopyIsTheSizeTheWindowShowsAndASecondShotGetsItsOwnName) {
    const auto first = saveScreenshot(directory_.string(), pixels_, dac_, 0, 1440, 1080);
    const auto second = saveScreenshot(directory_.string(), pixels_, dac_, 0, 1440, 1080);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->frame, second->frame);
    EXPECT_EQ(second->frame.substr(second->frame.size() - 6), "-2.png");
    // The number comes before the size, so that both files of a shot share the same beginning.
    EXPECT_EQ(second->wide.substr(second->wide.size() - 16), "-2-1440x1080.png");
    const DecodedPng wide = readPng(second->wide);
    EXPECT_EQ(wide.width, 1440);
    EXPECT_EQ(wide.height, 1080);
}

TEST_F(ScreenshotTest, AFailedWriteLeavesNothing) {
    fs::create_directories(directory_);
    // A plain file stands where the folder should be, so no folder can be made there.
    const fs::path blocked = directory_ / "file";
    { std::ofstream(blocked) << "x"; }
    EXPECT_FALSE(saveScreenshot(blocked.string(), pixels_, dac_, 0, 1280, 960));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

// Into the pictures folder the desktop names in ~/.config/user-dirs.dirs.
TEST_F(ScreenshotTest, F12InTheWindowTakesThePictureAndSendsTheGameNothing) {
    fs::create_directories(directory_ / ".config");
    std::ofstream(directory_ / ".config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The settings have to be in place before the host is made. Values from the account running
    // the tests could otherwise lead to that user's real pictures folder.
    const ScopedEnvironment home("HOME", directory_.c_str());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", nullptr);
    const ScopedEnvironment picturesDirectory("XDG_PICTURES_DIR", nullptr);
    // SDL's dummy driver needs no display.
    const ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
    ::testing::internal::CaptureStderr();
    WindowOptions options;
    options.sound = false;
    auto host = makeWindowHost(options);
    powerOn(*host, {12, 0, 0, 0});
    machine::biosSetVideoMode(machine::kGraphicsMode);
    std::copy_n(pixels_, machine::kVisibleBytes, machine::videoSegment());
    // Port 0x3C8 picks the first colour and 0x3C9 takes the bytes in turn, moving on by itself
    // after every third. This follows the mode set, which loads a palette of its own.
    machine::outPort(0x3C8, 0);
    for (uint8_t value : dac_) {
        machine::outPort(0x3C9, value);
    }
    for (int i = 0; i < 10; ++i) {
        machine::yield();  // past a retrace, which shows the frame
    }
    // Press and release are both queued before the yield, so neither may leave a scan code behind.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_F12;
        SDL_PushEvent(&event);
    }
    machine::yield();
    EXPECT_FALSE(machine::scanCodesPending());
    // The host is closed before stderr and the folder are read, so nothing it still does or says
    // can come after the checks.
    host.reset();
    const std::string said = ::testing::internal::GetCapturedStderr();

    const fs::path shots = directory_ / "Bilder" / "kestrovane";
    ASSERT_TRUE(fs::is_directory(shots));
    int decoded = 0;
    for (const auto& entry : fs::directory_iterator(shots)) {
        EXPECT_NE(said.find(entry.path().string()), std::string::npos)
            << "the line names both files: " << said;
        const DecodedPng png = readPng(entry.path().string());
        // The other file has the window's size, and here just its name is checked.
        if (png.width == 320) {
            EXPECT_EQ(png.rgb, frameRgb(pixels_, dac_));
            ++decoded;
        }
    }
    EXPECT_EQ(decoded, 1);
    // A single line in all, so the key's release took no second picture and nothing else was
    // reported.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace host
