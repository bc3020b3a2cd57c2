// The player's gun, its one shot, the firing rule with its cool-down, and
// the shot's flight.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

namespace play {

extern gfx::Sprite playerGun;  // 24 x 24; base and firing frames per round
extern gfx::Sprite shot;       // 24 x 24; 0 in flight, 1 and 2 explosion images

// Frames the fire key was held with no shot in flight since the last shot.
// Only firing resets it, so it carries over rounds, deaths and continues.
extern int16_t fireDelay;

// The five key flags as this frame's gun update read them: Esc before its
// question, the others after it.
struct GunKeys {
    uint16_t right;
    uint16_t left;
    uint16_t fire;
    uint16_t pause;
    uint16_t escape;
};
extern GunKeys gunKeys;

// Reads the key flags into gunKeys; the frame cycle calls it at the gun's
// step when the dying gun is not updated.
void readGunKeys();

void updateGun();

// One step of a shot in flight; `hitTest` is the round's.
void stepShot(void (*hitTest)());

}  // namespace play
