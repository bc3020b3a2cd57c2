/*
 * Saves a frame as two PNG files, one at its own size and one scaled to the wide size.
 * saveScreenshot() makes the directory, picks a free name, converts the frame to RGB once and
 * writes both files through writePngWhole(). The wide picture comes from scaledAsShown(), which
 * enlarges by whole factors and then resamples with sample(). Failures come back as an empty path,
 * and the first file is removed if the second cannot be written.
 */
#include "host/window/sdl_screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/headless/frame_rgb.h"
#include "host/headless/png_writer.h"
#include "host/window/sdl_frame.h"
#include "host/window/sdl_layout.h"
#include "machine/machine.h"

namespace machine {

namespace {

// Bilinear sampling of one colour channel, with pixel centres at half steps,
// as the renderer's linear filter does.
uint8_t sample(const std::vector<uint8_t>& rgb, int width, int height, double x, double y,
               int channel) {
    // Positions beyond the border repeat the edge pixel, so the four reads below stay inside the
    // picture.
    auto clampedAt = [&](int px, int py) {
        px = std::clamp(px, 0, width - 1);
        py = std::clamp(py, 0, height - 1);
        return rgb[(static_cast<size_t>(py) * width + px) * 3 + channel];
    };
    // floor rather than a plain cast, which would round towards zero: x = -0.25 must give column
    // -1 with fx 0.75. Both columns then clamp to 0 and the result is the edge pixel.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double top = clampedAt(x0, y0) * (1 - fx) + clampedAt(x0 + 1, y0) * fx;
    const double bottom = clampedAt(x0, y0 + 1) * (1 - fx) + clampedAt(x0 + 1, y0 + 1) * fx;
    // The weights add up to 1, so the blend of four bytes stays within 0 to 255 and the cast loses
    // nothing.
    return static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
}

// Written beside its place and renamed into it, so that a full disk leaves
// no half picture.
bool writePngWhole(const std::filesystem::path& path, int width, int height,
                   const std::vector<uint8_t>& rgb) {
    // The suffix goes after the full name, so the part file lies in the same directory and the
    // rename does not cross file systems.
    std::filesystem::path part = path;
    part += ".part";
    std::error_code error;
    if (!writePng(part.string(), width, height, rgb.data())) {
        std::filesystem::remove(part, error);
        return false;
    }
    std::filesystem::rename(part, path, error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

// kestrovane-YYYY-MM-DD-HHMMSS, with -2, -3, ... for more in one second.
std::filesystem::path freeName(const std::filesystem::path& directory, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp is 28 characters and its terminator, which fits; a longer prefix needs a larger
    // buffer.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "kestrovane-%Y-%m-%d-%H%M%S", &local);
    for (int number = 1;; ++number) {
        std::string base = stamp;
        if (number > 1) {
            base += "-" + std::to_string(number);
        }
        const std::filesystem::path path = directory / (base + ".png");
        std::error_code error;
        // exists() also gives false when the check itself fails, so the loop ends with an
        // unreadable directory too, and the trouble shows when the file is written.
        if (!std::filesystem::exists(path, error)) {
            return path;
        }
    }
}

}  // namespace

// Expects rgb to hold kFrameWidth x kFrameHeight pixels of three bytes; width and height must be
// above zero, as they are divided by.
std::vector<uint8_t> scaledAsShown(const std::vector<uint8_t>& rgb, int width, int height) {
    const PixelSize factors = prescaleFactors(width, height);
    const int bigWidth = kFrameWidth * factors.width;
    const int bigHeight = kFrameHeight * factors.height;
    std::vector<uint8_t> big(static_cast<size_t>(bigWidth) * bigHeight * 3);
    for (int y = 0; y < bigHeight; ++y) {
        for (int x = 0; x < bigWidth; ++x) {
            // Whole-number division repeats pixels: with a factor of 3, columns 0, 1 and 2 all
            // read source column 0.
            const size_t from =
                (static_cast<size_t>(y / factors.height) * kFrameWidth + x / factors.width) * 3;
            const size_t to = (static_cast<size_t>(y) * bigWidth + x) * 3;
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                        big.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 3);
    const double stepX = static_cast<double>(bigWidth) / width;
    const double stepY = static_cast<double>(bigHeight) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Maps the centre of an output pixel to the enlarged picture. At a step of 1, x =
                // 0 gives 0.5 - 0.5 = 0, exactly on a pixel, so nothing is blended; at a step of
                // 0.5 it gives -0.25, which sample() clamps.
                out[(static_cast<size_t>(y) * width + x) * 3 + c] = sample(
                    big, bigWidth, bigHeight, (x + 0.5) * stepX - 0.5, (y + 0.5) * stepY - 0.5, c);
            }
        }
    }
    return out;
}

std::string screenshotDirectory() {
    // A variable that is set but empty counts as not set.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        return (std::filesystem::path(pictures) / "kestrovane").string();
    }
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at the current directory.
    return (std::filesystem::path(home != nullptr ? home : ".") / "Pictures" / "kestrovane")
        .string();
}

std::string saveScreenshot(const std::string& directory, const uint8_t* pixels, const uint8_t* dac,
                           std::time_t when) {
    std::error_code error;
    // The error is not looked at here: if the directory could not be made, the first write fails
    // and the result is empty.
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path path = freeName(directory, when);
    std::filesystem::path wide = path;
    // Drops .png so that the size goes before it, as in a name ending in -1280x960.png.
    wide.replace_extension();
    wide += "-" + std::to_string(kWideShotWidth) + "x" + std::to_string(kWideShotHeight) + ".png";
    const std::vector<uint8_t> rgb = frameRgb(pixels, dac);
    if (!writePngWhole(path, kFrameWidth, kFrameHeight, rgb)) {
        return "";
    }
    if (!writePngWhole(wide, kWideShotWidth, kWideShotHeight,
                       scaledAsShown(rgb, kWideShotWidth, kWideShotHeight))) {
        // Takes back the first picture, so that a failure does not leave half of the pair.
        std::filesystem::remove(path, error);
        return "";
    }
    return path.string();
}

}  // namespace machine
