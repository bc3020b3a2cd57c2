/*
 * Works out window size, picture rectangles and prescale factors in integer arithmetic, with no
 * state kept between calls. Divisions round down, so an odd spare pixel goes to the right or
 * bottom border.
 */
#include "host/desktop/picture_layout.h"

#include <algorithm>

#include "host/common/frame_pixels.h"

namespace host {

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
constexpr int kPictureBaseHeight = kFrameWidth * kAspectHeight / kAspectWidth;  // 240
constexpr int kComfortablePercent = 85;
constexpr int kMaxPrescale = 12;

// Division rounded up: a size of 1000 over 320 gives 1319 / 320 = 4, since 3 would reach only 960.
// A size of 0 still gets factor 1.
int wholeFactorReaching(int size, int base) {
    return std::clamp((size + base - 1) / base, 1, kMaxPrescale);
}

}  // namespace

PixelSize defaultWindowSize(int usableWidth, int usableHeight) {
    // For 1920 x 1080 usable, the width allows 163200 / 32000 = 5 and the height 91800 / 24000 =
    // 3, so the window is 960 x 720.
    const int byWidth = usableWidth * kComfortablePercent / (100 * kFrameWidth);
    const int byHeight = usableHeight * kComfortablePercent / (100 * kPictureBaseHeight);
    const int scale = std::max(1, std::min(byWidth, byHeight));
    return {kFrameWidth * scale, kPictureBaseHeight * scale};
}

PixelRect letterbox(int outputWidth, int outputHeight) {
    int width = outputWidth;
    int height = outputWidth * kAspectHeight / kAspectWidth;
    // Full width is tried first. A 1920 x 1080 output would need 1440 rows, so the height leads
    // instead: 1440 x 1080 at x 240.
    if (height > outputHeight) {
        height = outputHeight;
        width = outputHeight * kAspectWidth / kAspectHeight;
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PixelRect wholeFactorFit(int outputWidth, int outputHeight, PixelSize source) {
    const int factor = std::min(outputWidth / source.width, outputHeight / source.height);
    int width = source.width * factor;
    int height = source.height * factor;
    if (factor < 1) {
        width = std::min(outputWidth, outputHeight * source.width / source.height);
        height = width * source.height / source.width;
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PixelRect noteBeneath(const PixelRect& screen, PixelSize source, int outputWidth, int outputHeight,
                      PixelSize note) {
    // Recovers the factor from the rectangle; a shrunken screen divides to 0 and counts as 1.
    const int factor = std::max(1, screen.width / source.width);
    const int width = note.width * factor;
    const int height = note.height * factor;
    const int below = outputHeight - screen.y - screen.height;
    const int y = std::min(screen.y + screen.height + std::max(0, (below - height) / 2),
                           outputHeight - height);
    return {(outputWidth - width) / 2, y, width, height};
}

PixelSize prescaleFactors(int pictureWidth, int pictureHeight, PixelSize source) {
    return {wholeFactorReaching(pictureWidth, source.width),
            wholeFactorReaching(pictureHeight, source.height)};
}

}  // namespace host
