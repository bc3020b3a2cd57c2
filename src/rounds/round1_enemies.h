// Round 1's enemies as plain records: the sprite and the words that change
// during play, under the game's own names.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

namespace rounds {

struct Helicopter {
    gfx::Sprite sprite;
    int16_t active;
    int16_t started;
    int16_t timer;
    int16_t altitudeStep;
    int16_t levelFlight;  // never reset: carries over to the next flight
    int16_t climbState;   // never reset: 1 climbing, otherwise descending
};

struct Bomber {
    gfx::Sprite sprite;
    int16_t active;
    int16_t started;
    int16_t timer;
    int16_t altitudeStep;
    int16_t dropCounter;  // frames toward the next bomb
};

// Missiles, paratroopers and bombs: one at a time from their carrier, aimed
// at where the gun stood when they were released.
struct Payload {
    gfx::Sprite sprite;
    int16_t active;
    int16_t started;
    int16_t aim;
};

extern Helicopter missileHeli;
extern Helicopter trooperHeli;
extern Bomber bomberHeli;
extern Bomber leftBomber;
extern Payload missile;
extern Payload paratrooper;
extern Payload heliBomb;
extern Payload bomberBomb;

// Bomber-helicopter flights modulo 4; the one that makes it 3 carries the
// bonus life.
extern int16_t bonusCarrierCount;

}  // namespace rounds
