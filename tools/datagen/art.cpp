/*
 * Builds and reworks small palette-indexed sprites in which index 0 is clear. Text rows become
 * pixels in parseArt; mirrored and rotated return changed copies, while overlay writes into the
 * base it is given. All of them lean on at() giving 0 outside the bitmap and set() dropping writes
 * there, so turned or offset art needs no clipping of its own.
 */
#include "art.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "palette_plan.h"

namespace datagen {

Art parseArt(std::initializer_list<std::string_view> rows) {
    // The first row sets the width, so the list must hold at least one row; a later row of another
    // length throws.
    Art art(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != art.width) {
            throw std::invalid_argument("sprite art rows differ in width");
        }
        for (int x = 0; x < art.width; ++x) {
            art.set(x, y, artColour(row[x]));
        }
        ++y;
    }
    return art;
}

Art mirrored(const Art& art) {
    Art out(art.width, art.height);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            out.set(art.width - 1 - x, y, art.at(x, y));
        }
    }
    return out;
}

Art rotated(const Art& art, double degrees, int width, int height) {
    // Each target pixel looks at a 4 x 4 grid of points turned back into the
    // source and takes the colour most of them hit, so thin parts survive.
    constexpr int kSub = 4;
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double srcCx = art.width / 2.0;
    const double srcCy = art.height / 2.0;
    const double dstCx = width / 2.0;
    const double dstCy = height / 2.0;
    Art out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<int, 256> votes{};
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub - dstCx;
                    const double py = y + (sy + 0.5) / kSub - dstCy;
                    // The turn runs backwards, from target to source, so no target pixel is
                    // missed. At 90 degrees ux = py + srcCx: a point below the centre reads from
                    // the right of the source, and a nose pointing right ends up pointing down.
                    const double ux = c * px + s * py + srcCx;
                    const double uy = -s * px + c * py + srcCy;
                    // floor sends -0.3 to -1, which at() reads as clear; a plain cast would give 0
                    // and smear the edge pixel outwards.
                    ++votes[art.at(static_cast<int>(std::floor(ux)),
                                   static_cast<int>(std::floor(uy)))];
                }
            }
            int best = 1;
            int filled = 0;
            // Clear hits do not compete. At least 6 of the 16 points must be filled, since 5 * 8 =
            // 40 falls short of 48, and on a tie the lower index wins.
            for (int k = 1; k < 256; ++k) {
                filled += votes[k];
                if (votes[k] > votes[best]) {
                    best = k;
                }
            }
            // A little over a third covered keeps one-pixel lines unbroken.
            if (filled * 8 < kSub * kSub * 3) {
                best = 0;
            }
            out.set(x, y, static_cast<uint8_t>(best));
        }
    }
    return out;
}

void overlay(Art& base, const Art& top, int x, int y) {
    for (int j = 0; j < top.height; ++j) {
        for (int i = 0; i < top.width; ++i) {
            if (const uint8_t p = top.at(i, j)) {
                base.set(x + i, y + j, p);
            }
        }
    }
}

}  // namespace datagen
