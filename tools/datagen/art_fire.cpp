#include <algorithm>
#include <cmath>

#include "art_library.h"
#include "noise.h"
#include "palette_plan.h"

namespace datagen {
namespace {

// Fire colours from the hot core outwards.
constexpr uint8_t kFireRamp[] = {colour::kFlashWhite, colour::kFireYellow, colour::kFireOrange,
                                 colour::kFireRed, colour::kFireDark};
constexpr uint8_t kSmokeRamp[] = {colour::kSmokeLight, colour::kSmoke, colour::kSmokeDark};

// A ragged ball: the radius wobbles with the angle, the colour follows the
// distance from the centre with some grain, and `smokeFrom` turns the rim to
// smoke.
void fireball(Art& art, double cx, double cy, double radius, double smokeFrom, uint32_t seed) {
    Noise noise(seed);
    double wobble[16];
    for (double& w : wobble) {
        w = 0.75 + 0.25 * (noise.below(1000) / 1000.0) * 2.0;
    }
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double angle = std::atan2(dy, dx) + 3.14159265358979323846;
            const double pos = angle / (2 * 3.14159265358979323846) * 16.0;
            const int a = static_cast<int>(pos) % 16;
            const double f = pos - std::floor(pos);
            const double reach = radius * (wobble[a] * (1 - f) + wobble[(a + 1) % 16] * f);
            const double d = std::sqrt(dx * dx + dy * dy) / reach + noise.signedUnit() * 0.12;
            if (d >= 1.0) {
                continue;
            }
            if (d >= smokeFrom) {
                const double t = (d - smokeFrom) / (1.0 - smokeFrom);
                art.set(x, y, kSmokeRamp[static_cast<int>(t * 2.99)]);
            } else {
                const double t = d / smokeFrom;
                art.set(x, y, kFireRamp[static_cast<int>(t * 4.99)]);
            }
        }
    }
}

// Flames rising from the ground line: a half-ellipse whose top edge flickers
// in tongues; hotter towards the base centre.
void groundFire(Art& art, double halfWidth, double height, uint32_t seed) {
    Noise noise(seed);
    const double cx = art.width / 2.0;
    double tongue[48];
    for (double& t : tongue) {
        t = 0.55 + noise.below(1000) / 1000.0 * 0.45;
    }
    for (int x = 0; x < art.width; ++x) {
        const double across = (x + 0.5 - cx) / halfWidth;
        if (std::fabs(across) >= 1.0) {
            continue;
        }
        const double top = height * std::sqrt(1.0 - across * across) * tongue[x];
        for (int y = 0; y < art.height; ++y) {
            const double up = art.height - (y + 0.5);  // distance above the ground
            if (up > top) {
                continue;
            }
            const double heat = std::max(std::fabs(across), up / height) + noise.signedUnit() * 0.1;
            if (heat > 0.85 && up > 2.0) {
                art.set(x, y, kSmokeRamp[heat > 0.95 ? 1 : 0]);
            } else {
                art.set(x, y, kFireRamp[std::min(4, std::max(0, static_cast<int>(heat * 4.2)))]);
            }
        }
    }
}

}  // namespace

Art explosionArt(int image) {
    Art art(24, 24);
    if (image == 1) {
        fireball(art, 12.0, 12.0, 8.0, 0.9, 11);
    } else {
        // The hit image, seen alone on a hit and over image 1 when the gun
        // goes up: a bigger burst with a smoky rim.
        fireball(art, 12.0, 12.0, 11.5, 0.72, 23);
    }
    return art;
}

Art groundBlastArt(int image) {
    Art art(48, 8);
    const double halfWidths[] = {7.0, 12.0, 18.0, 23.5};
    const double heights[] = {5.0, 7.0, 8.0, 8.0};
    groundFire(art, halfWidths[image], heights[image], 101u + static_cast<uint32_t>(image) * 7u);
    return art;
}

}  // namespace datagen
