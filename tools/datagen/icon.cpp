#include "icon.h"

#include "art_library.h"
#include "machine/machine.h"
#include "pictures.h"
#include "scenes.h"

namespace datagen {

namespace {

// The icon is drawn at 32 x 32 in the game's pixels and resampled.
constexpr int kBase = 32;
constexpr int kGroundRows = 5;
// Each icon pixel averages this many by this many points of the drawing,
// so that small sizes keep the shapes and large ones their hard edges.
constexpr int kSamples = 8;

std::vector<uint8_t> drawing() {
    const Image background = round1Background();
    Image canvas;
    for (int y = 0; y < kBase; ++y) {
        for (int x = 0; x < kBase; ++x) {
            // The sky's rows, squeezed, and the soil below them.
            const int row = y < kBase - kGroundRows
                                ? y * scene::kGroundTop / (kBase - kGroundRows) / 2
                                : scene::kGroundTop + (y - (kBase - kGroundRows)) * 3;
            canvas.set(x, y, background.get(x * 9 + 20, row));
        }
    }
    auto draw = [&canvas](const Art& art, int left, int top) {
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                if (art.at(x, y) != 0) {
                    canvas.set(left + x, top + y, art.at(x, y));
                }
            }
        }
    };
    draw(helicopterArt(), 14, 0);
    // The gun's wheels, on its art's row 16, stand on the soil.
    draw(gunArt(Round::one, false), 4, kBase - kGroundRows - 16);
    std::vector<uint8_t> rgb(kBase * kBase * 3);
    for (int y = 0; y < kBase; ++y) {
        for (int x = 0; x < kBase; ++x) {
            const Rgb colour = background.palette[canvas.get(x, y)];
            uint8_t* out = &rgb[(y * kBase + x) * 3];
            out[0] = machine::dacToEightBits(colour.r);
            out[1] = machine::dacToEightBits(colour.g);
            out[2] = machine::dacToEightBits(colour.b);
        }
    }
    return rgb;
}

}  // namespace

std::vector<uint8_t> iconRgb(int size) {
    const std::vector<uint8_t> base = drawing();
    std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sums[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int bx = (x * kSamples + sx) * kBase / (size * kSamples);
                    const int by = (y * kSamples + sy) * kBase / (size * kSamples);
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += base[(by * kBase + bx) * 3 + c];
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                icon[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>(
                    (sums[c] + kSamples * kSamples / 2) / (kSamples * kSamples));
            }
        }
    }
    return icon;
}

}  // namespace datagen
