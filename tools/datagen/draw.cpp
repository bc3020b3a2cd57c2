/*
 * Draws shapes, dithered colour ramps, text and scaled sprites into an Image of palette indices.
 * Every pixel goes out through image.set, and later drawing replaces earlier, so a picture is
 * built from back to front. Gradients and lettering share ditherRamp for their shading, and plain
 * text and lettering share glyphBit for reading the ROM font.
 */
#include "draw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "machine/rom_font.h"
#include "palette_plan.h"

namespace datagen {
namespace {

// Holds 0 to 15 once each, so a remainder of n in ditherRamp lifts n pixels of each 4 x 4 block to
// the next colour.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

void fillRect(Image& image, int x, int y, int width, int height, uint8_t colour) {
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            image.set(i, j, colour);
        }
    }
}

void fillCircle(Image& image, int cx, int cy, int radius, uint8_t colour) {
    for (int j = -radius; j <= radius; ++j) {
        for (int i = -radius; i <= radius; ++i) {
            // The added radius pushes the edge out by about half a pixel; without it a circle of
            // radius 2 would end in a single pixel on each side.
            if (i * i + j * j <= radius * radius + radius) {
                image.set(cx + i, cy + j, colour);
            }
        }
    }
}

void fillPolygon(Image& image, std::initializer_list<Point> corners, uint8_t colour) {
    const std::vector<Point> pts(corners);
    int top = kImageHeight;
    int bottom = -1;
    for (const Point& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    for (int y = std::max(top, 0); y <= std::min(bottom, kImageHeight - 1); ++y) {
        // Crossings of the scanline through pixel centres, even-odd rule.
        std::vector<int> xs;
        // Corners have whole coordinates, so a scanline at y + 0.5 never touches one and the
        // crossings come in pairs. Level edges fail the test below, which keeps the division from
        // meeting zero. Corners at y 5 and 8 fill rows 5, 6 and 7.
        const double sy = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point a = pts[i];
            const Point b = pts[(i + 1) % pts.size()];
            if ((a.y <= sy) != (b.y <= sy)) {
                const double t = (sy - a.y) / static_cast<double>(b.y - a.y);
                xs.push_back(static_cast<int>(a.x + t * (b.x - a.x) + 0.5));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // The right crossing is left out, so polygons that share an edge do not overlap.
            for (int x = xs[i]; x < xs[i + 1]; ++x) {
                image.set(x, y, colour);
            }
        }
    }
}

void drawLine(Image& image, Point from, Point to, uint8_t colour) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    Point p = from;
    while (true) {
        image.set(p.x, p.y, colour);
        if (p.x == to.x && p.y == to.y) {
            break;
        }
        // Both tests use the error from before this step, so x and y can move together. From (0,0)
        // to (3,1) the pixels are (0,0), (1,0), (2,1) and (3,1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

uint8_t ditherRamp(double t, int x, int y, int first, int count) {
    const double clamped = std::clamp(t, 0.0, 1.0);
    // Counts in sixteenths of a colour step. With t = 0.3 and five colours, scaled is 19: step 1
    // with a remainder of 3, so 3 pixels in 16 take step 2.
    const int scaled = static_cast<int>(clamped * (count - 1) * 16.0 + 0.5);
    int step = scaled / 16;
    if (scaled % 16 > kBayer4[y & 3][x & 3] && step < count - 1) {
        ++step;
    }
    return static_cast<uint8_t>(first + step);
}

void verticalGradient(Image& image, int top, int bottom, int first, int count) {
    for (int y = top; y <= bottom; ++y) {
        // Both end rows are included, so the top takes the first colour and the bottom the last; a
        // single row would divide by zero and takes the first.
        const double t = bottom > top ? (y - top) / static_cast<double>(bottom - top) : 0.0;
        for (int x = 0; x < kImageWidth; ++x) {
            image.set(x, y, ditherRamp(t, x, y, first, count));
        }
    }
}

bool glyphBit(char ch, int col, int row) {
    // The mask keeps the index within 128 glyphs of eight bytes; the leftmost pixel is the top
    // bit.
    const auto code = static_cast<unsigned char>(ch) & 0x7F;
    return (machine::romFont[code * 8 + row] >> (7 - col)) & 1;
}

void drawText(Image& image, int x, int y, std::string_view text, uint8_t colour) {
    for (size_t n = 0; n < text.size(); ++n) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (glyphBit(text[n], col, row)) {
                    image.set(x + static_cast<int>(n) * 8 + col, y + row, colour);
                }
            }
        }
    }
}

void drawTextCentred(Image& image, int y, std::string_view text, uint8_t colour) {
    drawText(image, (kImageWidth - static_cast<int>(text.size()) * 8) / 2, y, text, colour);
}

void drawKeyHint(Image& image) {
    constexpr std::string_view kHint = "Press a key";
    // Eleven characters take 88 pixels and end 8 short of the right edge; the box adds 4 pixels at
    // each side and 2 above and below.
    const int x = kImageWidth - 8 - static_cast<int>(kHint.size()) * 8;
    fillRect(image, x - 4, 186, static_cast<int>(kHint.size()) * 8 + 8, 12, 0);
    drawText(image, x, 188, kHint, colour::kTextWhite);
}

int letteringWidth(std::string_view text, const Lettering& style) {
    return static_cast<int>(text.size()) * 8 * style.scaleX;
}

void drawLettering(Image& image, int x, int y, std::string_view text, const Lettering& style) {
    const int width = letteringWidth(text, style);
    const int height = 8 * style.scaleY;
    auto inked = [&](int px, int py) {
        // This has to come before the glyph lookup: a px past the width would index beyond the
        // text, and -1 divided by a scale above 1 truncates to 0 and would find ink outside the
        // letters.
        if (px < 0 || py < 0 || px >= width || py >= height) {
            return false;
        }
        const int n = px / (8 * style.scaleX);
        return glyphBit(text[n], (px / style.scaleX) % 8, py / style.scaleY);
    };
    // Shadow first, two pixels down and right, then outline, then the face.
    for (int py = -2; py < height + 4; ++py) {
        for (int px = -2; px < width + 4; ++px) {
            if (inked(px - 3, py - 3)) {
                image.set(x + px, y + py, style.shadow);
            }
        }
    }
    for (int py = -1; py <= height; ++py) {
        for (int px = -1; px <= width; ++px) {
            if (!inked(px, py) && (inked(px - 1, py) || inked(px + 1, py) || inked(px, py - 1) ||
                                   inked(px, py + 1))) {
                image.set(x + px, y + py, style.outline);
            }
        }
    }
    for (int py = 0; py < height; ++py) {
        // A bright band just above the middle gives the letters a metal sheen.
        const double t = py / static_cast<double>(height - 1);
        const double level = t < 0.45 ? 1.0 - t * 0.9 : 0.6 - (t - 0.45) * 1.0;
        for (int px = 0; px < width; ++px) {
            if (inked(px, py)) {
                // Pixels with no ink above them get the brightest shade, so strokes and crossbars
                // have a lit upper edge.
                const bool edgeTop = !inked(px, py - 1);
                const double shade = edgeTop ? 1.0 : level;
                image.set(x + px, y + py,
                          ditherRamp(shade, x + px, y + py, style.rampFirst, style.rampCount));
            }
        }
    }
}

void drawArt(Image& image, int x, int y, const Art& art, int scale) {
    for (int j = 0; j < art.height * scale; ++j) {
        for (int i = 0; i < art.width * scale; ++i) {
            // Integer division repeats each source pixel scale times both ways: at scale 3, i from
            // 3 to 5 reads column 1.
            if (const uint8_t p = art.at(i / scale, j / scale)) {
                image.set(x + i, y + j, p);
            }
        }
    }
}

}  // namespace datagen
