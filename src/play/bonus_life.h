// The item a particular enemy releases when shot down: it falls, lies on the
// ground for a while and gives a life when the gun touches it.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

namespace play {

extern gfx::Sprite bonusLife;  // 16 x 16, frame 0
extern int16_t bonusLifeActive;
extern int16_t bonusLifeStarted;
extern int16_t bonusLifeSpawnX;
extern int16_t bonusLifeSpawnY;

// Released where the destroyed enemy was; placed by its next update.
void releaseBonusLife(const gfx::Sprite& carrier);

// One frame of the item, falling `fallSpeed` pixels a frame; `restTimer` is
// the round's own count of frames on the ground.
void updateBonusLife(int16_t fallSpeed, int16_t& restTimer);

}  // namespace play
