// The screenshot key: the frame as the window shows it, written as PNG
// files named by the date and time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace machine {

// The 4:3 copy's size.
constexpr int kWideShotWidth = 1280;
constexpr int kWideShotHeight = 960;

// The frame at `width` x `height` as 8-bit red, green, blue, exactly as the
// window draws it: blown up by whole factors with hard edges, then filtered
// the rest of the way.
std::vector<uint8_t> scaledAsShown(const uint8_t* pixels, const uint8_t* dac, int width,
                                   int height);

// $XDG_PICTURES_DIR/kestrovane, else ~/Pictures/kestrovane.
std::string screenshotDirectory();

// Writes both pictures into `directory` (made if needed) and returns the
// path of the 320 x 200 one, or nothing when a file could not be written;
// a file is only ever there whole.
std::string saveScreenshot(const std::string& directory, const uint8_t* pixels, const uint8_t* dac,
                           std::time_t when);

// Saves both pictures into screenshotDirectory() at the present time and
// names the file, or the failure, in one line on the error stream.
void saveScreenshotAndSay(const uint8_t* pixels, const uint8_t* dac);

}  // namespace machine
