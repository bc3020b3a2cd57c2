// What happens when something is hit: the hit image where the shot destroys
// an enemy, the gun's explosion and destruction, and a bomb's ground blast.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

namespace play {

// Where the enemy last hit by the shot was, recorded by the round's hit test
// before it parks the enemy.
extern int16_t hitX;
extern int16_t hitY;

extern gfx::Sprite groundBlast;  // 48 x 8, four images

// The shot moves onto (hitX, hitY) with its hit image for this one frame.
void showHitExplosion();
// Two images of the shot at its place, one retrace apart; 24 x 24 in force.
void showGunExplosion();
void destroyGun();
// The blast must have been placed first; it destroys a gun within reach.
void detonateGroundBlast();

}  // namespace play
