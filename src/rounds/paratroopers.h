// Paratroopers of both rounds: placed below their carrier, they drift down
// toward the side where the gun stood and flash as they land, destroying a
// gun they land on. The rounds differ only in these constants.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"
#include "rounds/round1_enemies.h"

namespace rounds {

struct ParatrooperRules {
    int16_t offsetX;  // from the carrier's position
    int16_t offsetY;
    int16_t rightDx;  // drift per frame when aimed right of 220
    int16_t rightDy;
    int16_t leftDx;  // and when aimed left of it
    int16_t leftDy;
    int16_t landingY;    // lands once y reaches this
    int16_t rightBound;  // removed at x >= rightBound
    int16_t leftBound;   // or at x < leftBound
    int16_t fallingFrame;
    int16_t landedFrame;
};

void updateParatrooper(Payload& trooper, const gfx::Sprite& carrier, const ParatrooperRules& rules);

}  // namespace rounds
