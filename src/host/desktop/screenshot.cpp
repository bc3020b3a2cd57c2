/*
 * Writes one frame as a pair of PNG files, the plain frame and a scaled 4:3 copy.
 * saveScreenshotAndSay supplies folder and time to saveScreenshot, which finds a free name, writes
 * the frame and then the copy. Both go through writePngWhole, and the pair stands or falls
 * together. The copy's pixels come from the sharp scaler by way of an ARGB buffer.
 */
#include "host/desktop/screenshot.h"

#include <cstdio>
#include <filesystem>

#include "host/common/frame_pixels.h"
#include "host/desktop/png_deflated.h"
#include "host/desktop/sharp_scaler.h"
#include "host/headless/png_writer.h"
#include "machine/machine.h"
#include "os/pictures_directory.h"

namespace host {

namespace {

// Written beside its place and renamed into it, so that a full disk leaves
// no half picture.
bool writePngWhole(const std::filesystem::path& path, int width, int height,
                   const std::vector<uint8_t>& rgb) {
    std::filesystem::path part = path;
    // Appended to the full name, so the part file lies in the same directory and the rename need
    // not cross file systems.
    part += ".part";
    std::error_code error;
    if (!writeDeflatedPng(part.string(), width, height, rgb.data())) {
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
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "kestrovane-%Y-%m-%d-%H%M%S", &local);
    for (int number = 1;; ++number) {
        std::string base = stamp;
        if (number > 1) {
            base += "-" + std::to_string(number);
        }
        const std::filesystem::path path = directory / (base + ".png");
        std::error_code error;
        if (!std::filesystem::exists(path, error)) {
            return path;
        }
    }
}

}  // namespace

std::vector<uint8_t> scaledAsShown(const uint8_t* pixels, const uint8_t* dac, int width,
                                   int height) {
    uint32_t palette[256];
    dacToArgb(dac, palette);
    SharpScale scale = sharpScaleFor({width, height});
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    // The pitch is in bytes and the rows are packed: a width of 1280 gives 5120.
    drawSharp(scale, pixels, palette, reinterpret_cast<uint8_t*>(argb.data()),
              width * static_cast<int>(sizeof(uint32_t)));
    std::vector<uint8_t> rgb(argb.size() * 3);
    for (size_t i = 0; i < argb.size(); ++i) {
        // The narrowing casts drop the higher channels, alpha included: 0xFF112233 becomes 0x11,
        // 0x22, 0x33.
        rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
    }
    return rgb;
}

std::string screenshotDirectory() {
    return (std::filesystem::path(os::picturesDirectory()) / "kestrovane").string();
}

std::optional<ScreenshotFiles> saveScreenshot(const std::string& directory, const uint8_t* pixels,
                                              const uint8_t* dac, std::time_t when, int wideWidth,
                                              int wideHeight) {
    // One bad side replaces both, so the fallback keeps its 4:3 shape.
    if (wideWidth <= 0 || wideHeight <= 0) {
        wideWidth = kWideShotWidth;
        wideHeight = kWideShotHeight;
    }
    std::error_code error;
    // The error is not looked at here: a directory that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path path = freeName(directory, when);
    std::filesystem::path wide = path;
    // Without an argument this strips the extension, so a name ending in -142530.png becomes one
    // ending in -142530-1280x960.png.
    wide.replace_extension();
    wide += "-" + std::to_string(wideWidth) + "x" + std::to_string(wideHeight) + ".png";
    const std::vector<uint8_t> rgb = frameRgb(pixels, dac);
    if (!writePngWhole(path, kFrameWidth, kFrameHeight, rgb)) {
        return std::nullopt;
    }
    if (!writePngWhole(wide, wideWidth, wideHeight,
                       scaledAsShown(pixels, dac, wideWidth, wideHeight))) {
        // The frame is already in place by now and has to go too, so that a failure leaves neither
        // picture of the pair.
        std::filesystem::remove(path, error);
        return std::nullopt;
    }
    return ScreenshotFiles{path.string(), wide.string()};
}

std::optional<std::string> saveScreenshotAndSay(const uint8_t* pixels, const uint8_t* dac,
                                                int wideWidth, int wideHeight) {
    const std::string directory = screenshotDirectory();
    const std::optional<ScreenshotFiles> files =
        saveScreenshot(directory, pixels, dac, std::time(nullptr), wideWidth, wideHeight);
    if (!files) {
        std::fprintf(stderr, "kestrovane: cannot write a screenshot into %s\n", directory.c_str());
        return std::nullopt;
    }
    std::fprintf(stderr, "kestrovane: screenshot %s and its 4:3 copy %s\n", files->frame.c_str(),
                 files->wide.c_str());
    return std::filesystem::path(files->frame).filename().string();
}

}  // namespace host
