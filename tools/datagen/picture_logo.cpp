/*
 * Paints the logo picture: a glow over the whole image, a ringed bird on top, then the name and
 * two lines of text. The palette is set up first because the shared colours overwrite every entry.
 * The glow writes each pixel, so it has to come before everything else that is drawn.
 */
#include <cmath>

#include "draw.h"
#include "palette_plan.h"
#include "pictures.h"
#include "scenes.h"

namespace datagen {
namespace {

constexpr int kRing = 110;  // 8 entries, gold light to dark
constexpr int kBird = 120;  // 2 entries
constexpr int kGlow = 124;  // 6 entries, backdrop glow

// A kestrel with swept wings seen from below, inside a ring.
void emblem(Image& image, int cx, int cy) {
    // The box reaches 40 pixels each way, just enough for the ring's outer radius of 39.
    for (int y = cy - 40; y <= cy + 40; ++y) {
        for (int x = cx - 40; x <= cx + 40; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 33.0 && d <= 39.0) {
                // The first term shades the ring diagonally, lightest at the lower right. The
                // second adds -0.25 at the inner radius 33 and +0.25 at the outer radius 39, which
                // darkens the rim outwards.
                const double light = 0.5 - (dx + dy) / 80.0 + (d - 36.0) / 12.0;
                image.set(x, y, ditherRamp(light, x, y, kRing, 8));
            }
        }
    }
    const uint8_t body = static_cast<uint8_t>(kBird);
    const uint8_t edge = static_cast<uint8_t>(kBird + 1);
    // The corners run once round the outline from the head, and the left half mirrors the right
    // about cx.
    fillPolygon(image,
                {{cx, cy - 24},
                 {cx + 5, cy - 10},
                 {cx + 30, cy - 16},
                 {cx + 8, cy + 2},
                 {cx + 6, cy + 18},
                 {cx, cy + 26},
                 {cx - 6, cy + 18},
                 {cx - 8, cy + 2},
                 {cx - 30, cy - 16},
                 {cx - 5, cy - 10}},
                body);
    // The spine and the front edges of the wings go on after the fill, which would otherwise cover
    // them.
    drawLine(image, {cx, cy - 24}, {cx, cy + 26}, edge);
    drawLine(image, {cx + 5, cy - 10}, {cx + 30, cy - 16}, edge);
    drawLine(image, {cx - 5, cy - 10}, {cx - 30, cy - 16}, edge);
}

}  // namespace

Image logoPicture() {
    Image image;
    Palette& p = image.palette;
    p = sharedPalette();
    setRamp(p, kRing, 8, {63, 58, 30}, {26, 14, 2});
    p[kBird] = {60, 48, 18};
    p[kBird + 1] = {30, 16, 4};
    setRamp(p, kGlow, 6, {10, 6, 2}, {0, 0, 0});
    setGoldLettering(p);

    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            // The different divisors make the glow an ellipse around (160, 70). On row 70 the
            // level is 0 at the centre, 0.5 at 80 pixels and 1 at the left edge, where the ramp
            // has reached black.
            const double dx = (x - 160) / 160.0;
            const double dy = (y - 70) / 100.0;
            image.set(x, y, ditherRamp(std::sqrt(dx * dx + dy * dy), x, y, kGlow, 6));
        }
    }
    emblem(image, 160, 64);
    const Lettering name{3, 3, scene::kMetal, scene::kMetalCount, colour::kOutline, scene::kShadow};
    drawLettering(image, (kImageWidth - letteringWidth("KESTROVANE", name)) / 2, 118, "KESTROVANE",
                  name);
    drawTextCentred(image, 152, "S O F T W O R K S", colour::kTextYellow);
    drawTextCentred(image, 176, "presents", colour::kLightGrey);
    return image;
}

}  // namespace datagen
