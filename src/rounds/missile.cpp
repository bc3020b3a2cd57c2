/*
 * Places the missile by its helicopter on the first active call, takes the gun's x as its aim,
 * then moves it one slanted step per call. A hit, the ground or either side bound ends the flight
 * through the same removal, which clears started so that the next launch is placed anew.
 */
#include "rounds/missile.h"

#include "play/explosions.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "rounds/round1_enemies.h"
#include "sound/sound_slots.h"

namespace rounds {

namespace {

using play::wrapAdd;

constexpr int16_t kDividingX = 220;
constexpr int16_t kGroundY = -33;
constexpr int16_t kLeftBound = 70;
constexpr int16_t kRightBound = 360;

void removeMissile() {
    play::parkSprite(missile.sprite);
    missile.started = 0;
    missile.active = 0;
    missile.aim = 0;
}

}  // namespace

void updateMissile() {
    gfx::Sprite& sprite = missile.sprite;
    gfx::setSpriteSize16();
    if (missile.started == 0) {
        sprite.x = wrapAdd(missileHeli.sprite.x, 10);
        sprite.y = wrapAdd(missileHeli.sprite.y, 13);
        missile.aim = play::playerGun.x;
        missile.started = 1;
        sound::playSound(sound::ricSound);
    }
    // The aim stays fixed in flight: 220 goes right, two across for one down; 219 goes left, one
    // across for one down.
    if (missile.aim >= kDividingX) {
        sprite.currentFrame = 2;
        sprite.x = wrapAdd(sprite.x, 2);
    } else {
        sprite.currentFrame = 1;
        sprite.x = wrapAdd(sprite.x, -1);
    }
    sprite.y = wrapAdd(sprite.y, 1);
    gfx::saveUnder(sprite);
    if (play::spritesCollide(sprite, play::playerGun)) {
        removeMissile();
        play::destroyGun();
    } else if (sprite.y >= kGroundY) {
        removeMissile();
    }
    if (sprite.x <= kLeftBound || sprite.x > kRightBound) {
        gfx::setSpriteSize16();
        removeMissile();
    }
    gfx::setSpriteSize24();
}

}  // namespace rounds
