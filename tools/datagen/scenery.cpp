/*
 * Paints parts of a landscape into an indexed image by choosing ramp entries; the palette itself
 * is left alone. lattice() hashes whole numbers to fixed values and valueNoise() blends between
 * neighbours, which shapes ridges, soil grain and cloud edges, while Noise places pebbles, clouds
 * and stars. Noise is drawn in sequence, so an added or moved draw changes what is placed after
 * it. The painters overwrite what is there, so callers work from back to front.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "draw.h"
#include "noise.h"
#include "palette_plan.h"

namespace datagen {
namespace {

double lattice(int i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFF) / 65535.0;
}

}  // namespace

double valueNoise(double x, uint32_t seed) {
    // floor, not a plain cast, keeps the cells even below zero: x = -0.25 gives cell -1 and f =
    // 0.75. Clouds that cross the left edge ask for such x.
    const double cell = std::floor(x);
    const double f = x - cell;
    const double smooth = f * f * (3.0 - 2.0 * f);
    const int i = static_cast<int>(cell);
    return lattice(i, seed) * (1.0 - smooth) + lattice(i + 1, seed) * smooth;
}

double valueNoise2(double x, double y, uint32_t seed) {
    const double row = std::floor(y);
    const double f = y - row;
    const double smooth = f * f * (3.0 - 2.0 * f);
    // Unsigned, so that row -1 plus one wraps to row 0 and each row's lower edge matches the upper
    // edge of the next.
    const auto r = static_cast<uint32_t>(static_cast<int>(row));
    const double upper = valueNoise(x, seed * 7919u + r * 104729u);
    const double lower = valueNoise(x, seed * 7919u + (r + 1) * 104729u);
    return upper * (1.0 - smooth) + lower * smooth;
}

void paintRidge(Image& image, int base, int amplitude, double scale, int bottom, int rampFirst,
                int rampCount, uint32_t seed) {
    for (int x = 0; x < kImageWidth; ++x) {
        const double h =
            valueNoise(x / scale, seed) * 0.7 + valueNoise(x / (scale / 3.0), seed + 1) * 0.3;
        // The two weights add up to 1, so h stays in 0..1; base 158, amplitude 26 and h = 0.5 put
        // the top at row 145.
        const int top = base - static_cast<int>(h * amplitude);
        for (int y = std::max(top, 0); y <= bottom; ++y) {
            const double t = bottom > top ? (y - top) / static_cast<double>(bottom - top) : 0.0;
            image.set(x, y, ditherRamp(t, x, y, rampFirst, rampCount));
        }
    }
}

void paintGround(Image& image, int top, int bottom, int rampFirst, int rampCount, uint32_t seed) {
    Noise noise(seed);
    for (int y = top; y <= bottom; ++y) {
        const double t = (y - top) / static_cast<double>(std::max(1, bottom - top));
        for (int x = 0; x < kImageWidth; ++x) {
            const double grain =
                (valueNoise(x / 7.0, seed + static_cast<uint32_t>(y)) - 0.5) * 0.35;
            image.set(x, y, ditherRamp(t * 0.8 + 0.1 + grain, x, y, rampFirst, rampCount));
        }
    }
    // Pebbles: a light top pixel over a dark one.
    for (int n = 0; n < 140; ++n) {
        const int x = noise.below(kImageWidth);
        // For a band of rows 172 to 189 this gives 174 to 188, so the dark pixel one row lower
        // still falls inside it.
        const int y = top + 2 + noise.below(std::max(1, bottom - top - 2));
        image.set(x, y, static_cast<uint8_t>(rampFirst));
        image.set(x, y + 1, static_cast<uint8_t>(rampFirst + rampCount - 1));
    }
}

void paintClouds(Image& image, int top, int bottom, int rampFirst, int rampCount, int count,
                 uint32_t seed) {
    Noise noise(seed);
    for (int n = 0; n < count; ++n) {
        const int cx = noise.below(kImageWidth);
        const int cy = top + noise.below(std::max(1, bottom - top));
        const int halfWidth = 18 + noise.below(26);
        const int halfHeight = 3 + noise.below(4);
        for (int y = cy - halfHeight; y <= cy + halfHeight; ++y) {
            if (y < top || y > bottom) {
                continue;
            }
            for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
                const double dx = (x - cx) / static_cast<double>(halfWidth);
                const double dy = (y - cy) / static_cast<double>(halfHeight);
                const double puff = valueNoise(x / 6.0, seed + static_cast<uint32_t>(n)) * 0.5;
                const double d = dx * dx + dy * dy - puff;
                // With no puff the edge lies at about 0.77 of the half sizes; a full puff of 0.5
                // carries it just past them, where the loops cut it off.
                if (d < 0.6) {
                    // Lit from above: the upper part is the lightest.
                    const double shade = std::clamp(0.5 + dy * 0.5 + d * 0.4, 0.0, 1.0);
                    // A cloud cut by one side goes on at the other. Adding the width first keeps a
                    // negative x from giving a negative remainder.
                    image.set((x + kImageWidth) % kImageWidth, y,
                              ditherRamp(shade, x, y, rampFirst, rampCount));
                }
            }
        }
    }
}

void paintStars(Image& image, int top, int bottom, uint8_t bright, uint8_t dim, int count,
                uint32_t seed) {
    Noise noise(seed);
    for (int n = 0; n < count; ++n) {
        const int x = noise.below(kImageWidth);
        const int y = top + noise.below(std::max(1, bottom - top + 1));
        image.set(x, y, noise.below(4) == 0 ? bright : dim);
    }
}

void paintStatusStrip(Image& image, int top, uint8_t edge) {
    fillRect(image, 0, top, kImageWidth, kImageHeight - top, colour::kClear);
    // Has to follow the clearing above, which covers this row too.
    fillRect(image, 0, top, kImageWidth, 1, edge);
}

}  // namespace datagen
