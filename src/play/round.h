// What a round hands the shared frame cycle: its sprites, its procedures and
// its constants, as plain data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/sprite.h"
#include "sound/sound_kit.h"

namespace play {

// One 16 x 16 row of the round's erase and draw list: the sprite is erased
// and drawn while its flag is set.
struct ListedSprite {
    gfx::Sprite* sprite;
    const int16_t* active;
};

// Each round counts the frames of its own death sequence.
struct DeathCounters {
    int16_t deathStarted;
    int16_t deathFrames;
};

struct Round {
    int16_t number;                  // 1 or 5
    sound::SoundSlot* engineSound1;  // queried into statusWord1
    sound::SoundSlot* engineSound2;  // queried into statusWord2
    int16_t gunBaseFrame;            // the firing image is the next one
    const ListedSprite* sprites;     // before the shot and the gun, in list order
    size_t spriteCount;
    void (*updateEnemies)();
    void (*hitTest)();
    int16_t bonusFallSpeed;
    int16_t* bonusRestTimer;
    DeathCounters* death;
    void (*resetAfterDeath)();
    void (*reloadBackground)();
    int16_t killTarget;  // kills at which the round is won
    void (*winRound)();
};

}  // namespace play
