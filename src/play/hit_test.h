// The rule both rounds' hit tests follow: the shot against each target in
// a fixed order; a hit scores, clears and parks the target and moves the
// shot onto it, so one shot can take several targets lying close together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gfx/sprite.h"

namespace play {

struct HitTarget {
    gfx::Sprite* sprite;
    int16_t points;
    bool kill;
    // The target's words that a hit sets to 0 (null where fewer), and what
    // else it does; both while the target still stands where it was hit.
    std::array<int16_t*, 4> cleared;
    void (*alsoOnHit)();
};

// With 24 x 24 in force; leaves 24 x 24.
void testShotAgainst(const HitTarget* targets, size_t count);

}  // namespace play
