// The screenshot key: the frame as the window shows it, written as PNG
// files named by the date and time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The 4:3 copy's size when the window shows no picture (minimised).
constexpr int kWideShotWidth = 1280;
constexpr int kWideShotHeight = 960;

struct ScreenshotFiles {
    std::string frame;  // 320 x 200
    std::string wide;   // 4:3, as the window shows it
};

// The frame at `width` x `height` as 8-bit red, green, blue, exactly as the
// window draws it: blown up by whole factors with hard edges, then filtered
// the rest of the way.
std::vector<uint8_t> scaledAsShown(const uint8_t* pixels, const uint8_t* dac, int width,
                                   int height);

// "kestrovane" in the desktop's pictures folder.
std::string screenshotDirectory();

// Writes both pictures into `directory` (made if needed), the 4:3 copy at
// `wideWidth` x `wideHeight`, and returns their paths, or none when a file
// could not be written; a file is only ever there whole.
std::optional<ScreenshotFiles> saveScreenshot(const std::string& directory, const uint8_t* pixels,
                                              const uint8_t* dac, std::time_t when, int wideWidth,
                                              int wideHeight);

// Saves both pictures into screenshotDirectory() at the present time, names
// both files, or the failure, in one line on the error stream, and returns
// the frame's file name (without its folder), or nothing on a failure.
std::optional<std::string> saveScreenshotAndSay(const uint8_t* pixels, const uint8_t* dac,
                                                int wideWidth, int wideHeight);

}  // namespace host
