/*
 * Scales the paletted frame to the picture size in two steps, first along the columns and then
 * between rows. sharpTaps works out beforehand which two frame pixels a picture position blends
 * and by how much; drawSharpRows applies these taps. The SharpScale passed in also holds the
 * scratch rows, so two threads must not draw with the same one at once.
 */
#include "host/desktop/sharp_scaler.h"

#include <algorithm>
#include <cstring>

#include "host/common/frame_pixels.h"

namespace host {

namespace {

constexpr uint32_t kWeightOne = 256;

// Both colours' channels mixed at once, two channels to a multiply.
uint32_t blend(uint32_t from, uint32_t to, uint32_t weight) {
    // Channels sit 16 bits apart, leaving room for the product. The two weights add up to 256, so
    // a channel reaches at most 255 * 256 = 65280 and never carries into its neighbour.
    const uint32_t keep = kWeightOne - weight;
    const uint32_t redBlue =
        (((from & 0xFF00FFu) * keep + (to & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    // Shifted down before the multiply rather than after it, so the products' high bytes already
    // stand at the alpha and green positions.
    const uint32_t alphaGreen =
        (((from >> 8) & 0xFF00FFu) * keep + ((to >> 8) & 0xFF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

void scaleRow(const uint8_t* frameRow, const uint32_t* palette,
              const std::vector<ScaleTap>& columns, uint32_t* out) {
    for (size_t x = 0; x < columns.size(); ++x) {
        const ScaleTap& tap = columns[x];
        const uint32_t colour = palette[frameRow[tap.first]];
        out[x] =
            tap.weight == 0 ? colour : blend(colour, palette[frameRow[tap.second]], tap.weight);
    }
}

}  // namespace

std::vector<ScaleTap> sharpTaps(int frameSize, int pictureSize, int factor) {
    const int64_t blownUp = int64_t{frameSize} * factor;
    const int64_t last = (blownUp - 1) * kWeightOne;
    std::vector<ScaleTap> taps(static_cast<size_t>(std::max(pictureSize, 0)));
    for (int i = 0; i < pictureSize; ++i) {
        // The centre of picture pixel i in blown-up pixels, less half a pixel,
        // in 256ths: where a linear filter samples between two texel centres.
        const int64_t at =
            std::clamp((2 * i + 1) * blownUp * kWeightOne / (2 * pictureSize) - kWeightOne / 2,
                       int64_t{0}, last);
        // For 320 onto 1000 at factor 4, picture pixel 3 samples at 1146 - 128 = 1018: blown-up
        // pixels 3 and 4, thus frame pixels 0 and 1, with weight 1018 - 768 = 250.
        const int64_t left = at / kWeightOne;
        const int64_t right = std::min(left + 1, blownUp - 1);
        ScaleTap& tap = taps[static_cast<size_t>(i)];
        tap.first = static_cast<uint16_t>(left / factor);
        tap.second = static_cast<uint16_t>(right / factor);
        // When both neighbours come from one frame pixel there is nothing to blend. The 0 lets the
        // drawing skip the second row and pictureRowChanged ignore its flag.
        tap.weight = tap.first == tap.second ? 0 : static_cast<uint16_t>(at % kWeightOne);
    }
    return taps;
}

SharpScale sharpScaleFor(PixelSize picture) {
    const PixelSize factors = prescaleFactors(picture.width, picture.height);
    SharpScale scale{picture,
                     sharpTaps(kFrameWidth, picture.width, factors.width),
                     sharpTaps(kFrameHeight, picture.height, factors.height),
                     {},
                     {}};
    // Sized here because scaleRow writes through a bare pointer and never grows them.
    scale.upper.resize(scale.columns.size());
    scale.lower.resize(scale.columns.size());
    return scale;
}

void drawSharp(SharpScale& scale, const uint8_t* pixels, const uint32_t* palette, uint8_t* out,
               int pitch) {
    drawSharpRows(scale, pixels, palette, out, pitch, nullptr);
}

bool pictureRowChanged(const ScaleTap& tap, const uint8_t* frameRowsChanged) {
    return frameRowsChanged[tap.first] != 0 ||
           (tap.weight != 0 && frameRowsChanged[tap.second] != 0);
}

void drawSharpRows(SharpScale& scale, const uint8_t* pixels, const uint32_t* palette, uint8_t* out,
                   int pitch, const uint8_t* frameRowsChanged) {
    const size_t width = scale.columns.size();
    // The two frame rows the picture row in hand blends, already scaled;
    // picture rows go down the frame, so each frame row is scaled once.
    std::vector<uint32_t>& upper = scale.upper;
    std::vector<uint32_t>& lower = scale.lower;
    // No frame row is -1, so a new call scales its rows afresh; the pixels or the palette may
    // differ from the last draw's.
    int upperRow = -1;
    int lowerRow = -1;
    auto scaled = [&](int frameRow, std::vector<uint32_t>& into, int& held) {
        if (held != frameRow) {
            scaleRow(pixels + frameRow * kFrameWidth, palette, scale.columns, into.data());
            held = frameRow;
        }
    };
    for (size_t y = 0; y < scale.rows.size(); ++y) {
        const ScaleTap& tap = scale.rows[y];
        if (frameRowsChanged != nullptr && !pictureRowChanged(tap, frameRowsChanged)) {
            continue;
        }
        // `out` and `pitch` must keep the rows aligned for 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(out + y * static_cast<size_t>(pitch));
        // After blending rows 4 and 5, a tap for 5 and 6 finds 5 in `lower` and takes it over as
        // `upper`. The row numbers must be swapped with the buffers, or a stale row would pass for
        // the right one.
        if (lowerRow == tap.first) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        scaled(tap.first, upper, upperRow);
        if (tap.weight == 0) {
            std::memcpy(row, upper.data(), width * sizeof(uint32_t));
            continue;
        }
        scaled(tap.second, lower, lowerRow);
        for (size_t x = 0; x < width; ++x) {
            row[x] = blend(upper[x], lower[x], tap.weight);
        }
    }
}

}  // namespace host
