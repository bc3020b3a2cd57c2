#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace datagen {

// A small indexed bitmap; 0 is transparent.
struct Art {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Art() = default;
    Art(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}

    uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : pixels[y * width + x];
    }
    void set(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            pixels[y * width + x] = c;
        }
    }
};

// Rows of characters, one per pixel, each mapped through artColour().
Art parseArt(std::initializer_list<std::string_view> rows);

Art mirrored(const Art& art);

// Turns the art about its centre into a width x height bitmap; positive
// degrees turn clockwise on screen (a nose pointing right dips down).
Art rotated(const Art& art, double degrees, int width, int height);

// Places `top` over `base` at (x, y); clear pixels of `top` leave `base`.
void overlay(Art& base, const Art& top, int x, int y);

}  // namespace datagen
