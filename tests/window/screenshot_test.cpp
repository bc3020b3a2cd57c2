#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "host/headless/frame_rgb.h"
#include "host/window/sdl_screenshot.h"
#include "host/window/window_host.h"
#include "machine/machine.h"
#include "png_reader.h"

namespace machine {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("kestrovane-shots-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        for (size_t i = 0; i < kVisibleBytes; ++i) {
            pixels_[i] = static_cast<uint8_t>((i / 320 / 25) * 16 + (i % 320) / 20);
        }
        for (size_t i = 0; i < kDacBytes; ++i) {
            dac_[i] = static_cast<uint8_t>((i * 7) % 64);
        }
    }
    void TearDown() override { fs::remove_all(directory_); }

    fs::path directory_;
    uint8_t pixels_[kVisibleBytes];
    uint8_t dac_[kDacBytes];
};

TEST_F(ScreenshotTest, BothPicturesDecodeToTheFrameAsShown) {
    const std::string path = saveScreenshot(directory_.string(), pixels_, dac_, 0);
    ASSERT_FALSE(path.empty());
    const DecodedPng small = readPng(path);
    ASSERT_EQ(small.width, 320);
    ASSERT_EQ(small.height, 200);
    EXPECT_EQ(small.rgb, frameRgb(pixels_, dac_));

    const std::string widePath = path.substr(0, path.size() - 4) + "-1280x960.png";
    const DecodedPng wide = readPng(widePath);
    ASSERT_EQ(wide.width, 1280);
    ASSERT_EQ(wide.height, 960);
    // The frame's blocks of 20 x 25 pixels are 80 x 120 there; well inside
    // one the colour is the block's own, at its edge a blend.
    const uint8_t* inside = &wide.rgb[(60 * 1280 + 40) * 3];
    const uint8_t* source = &small.rgb[(12 * 320 + 10) * 3];
    EXPECT_EQ(std::vector<uint8_t>(inside, inside + 3), std::vector<uint8_t>(source, source + 3));
    EXPECT_EQ(wide.rgb, scaledAsShown(pixels_, dac_, 1280, 960));

    int files = 0;
    for (const auto& entry : fs::directory_iterator(directory_)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++files;
    }
    EXPECT_EQ(files, 2);
}

TEST_F(ScreenshotTest, ASecondInTheSameSecondGetsItsOwnName) {
    const std::string first = saveScreenshot(directory_.string(), pixels_, dac_, 0);
    const std::string second = saveScreenshot(directory_.string(), pixels_, dac_, 0);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(second.substr(second.size() - 6), "-2.png");
}

TEST_F(ScreenshotTest, AFailedWriteLeavesNothing) {
    fs::create_directories(directory_);
    const fs::path blocked = directory_ / "file";
    { std::ofstream(blocked) << "x"; }
    EXPECT_EQ(saveScreenshot(blocked.string(), pixels_, dac_, 0), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 1);
}

TEST_F(ScreenshotTest, F12InTheWindowTakesThePictureAndSendsTheGameNothing) {
    ::setenv("XDG_PICTURES_DIR", directory_.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.sound = false;
    auto host = makeWindowHost(options);
    powerOn(*host, {12, 0, 0, 0});
    biosSetVideoMode(kGraphicsMode);
    std::copy_n(pixels_, kVisibleBytes, videoSegment());
    outPort(0x3C8, 0);
    for (uint8_t value : dac_) {
        outPort(0x3C9, value);
    }
    for (int i = 0; i < 10; ++i) {
        yield();  // past a retrace, which shows the frame
    }
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_F12;
        SDL_PushEvent(&event);
    }
    yield();
    EXPECT_FALSE(scanCodesPending());
    host.reset();
    ::unsetenv("XDG_PICTURES_DIR");

    const fs::path shots = directory_ / "kestrovane";
    ASSERT_TRUE(fs::is_directory(shots));
    int decoded = 0;
    for (const auto& entry : fs::directory_iterator(shots)) {
        const DecodedPng png = readPng(entry.path().string());
        if (png.width == 320) {
            EXPECT_EQ(png.rgb, frameRgb(pixels_, dac_));
            ++decoded;
        }
    }
    EXPECT_EQ(decoded, 1);
}

}  // namespace
}  // namespace machine
