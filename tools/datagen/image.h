#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace datagen {

constexpr int kImageWidth = 320;
constexpr int kImageHeight = 200;

// One palette entry with 6-bit components, as the display takes them.
struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

using Palette = std::array<Rgb, 256>;

// A 320 x 200 indexed picture. Writes outside the picture are dropped so that
// drawing code may clip freely.
struct Image {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kImageWidth * kImageHeight, 0);
    Palette palette{};

    static bool inside(int x, int y) {
        return x >= 0 && y >= 0 && x < kImageWidth && y < kImageHeight;
    }
    uint8_t get(int x, int y) const { return inside(x, y) ? pixels[y * kImageWidth + x] : 0; }
    void set(int x, int y, uint8_t colour) {
        if (inside(x, y)) {
            pixels[y * kImageWidth + x] = colour;
        }
    }
};

// Perceived brightness of a 6-bit colour on a 0..255 scale.
inline int luminance(Rgb c) {
    return (299 * c.r * 4 + 587 * c.g * 4 + 114 * c.b * 4 + 500) / 1000;
}

}  // namespace datagen
