/*
 * Runs the falling item from its release to its pick-up or expiry. A release only records a place
 * and raises the active flag; the next update moves the sprite there, lets it fall to the ground
 * line and then counts rest frames in the caller's counter. Both endings park the sprite and clear
 * the two flags and the counter, which leaves the item ready for another release.
 */
#include "play/bonus_life.h"

#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

gfx::Sprite bonusLife{};
int16_t bonusLifeActive = 0;
int16_t bonusLifeStarted = 0;
int16_t bonusLifeSpawnX = 0;
int16_t bonusLifeSpawnY = 0;

namespace {

using state::game;

constexpr int16_t kGroundY = -29;
constexpr int16_t kRestFrames = 200;

void takeOutOfPlay(int16_t& restTimer) {
    parkSprite(bonusLife);
    bonusLifeActive = 0;
    bonusLifeStarted = 0;
    restTimer = 0;
}

}  // namespace

void releaseBonusLife(const gfx::Sprite& carrier) {
    bonusLifeSpawnX = carrier.x;
    bonusLifeSpawnY = carrier.y;
    bonusLifeActive = 1;
}

void updateBonusLife(int16_t fallSpeed, int16_t& restTimer) {
    gfx::setSpriteSize16();
    bonusLife.currentFrame = 0;
    if (bonusLifeStarted == 0) {
        gfx::restoreUnder(bonusLife);
        bonusLife.x = bonusLifeSpawnX;
        bonusLife.y = bonusLifeSpawnY;
        bonusLifeStarted = 1;
        gfx::saveUnder(bonusLife);
    }
    // Tested before the step, so the last fall may overshoot: from -30 at speed 3 the item comes
    // to rest at -27.
    if (bonusLife.y < kGroundY) {
        bonusLife.y = wrapAdd(bonusLife.y, fallSpeed);
    }
    gfx::saveUnder(bonusLife);
    if (spritesCollide(bonusLife, playerGun)) {
        game.lives = wrapAdd(game.lives, 1);
        takeOutOfPlay(restTimer);
        sound::playSound(sound::lifeSound);
    }
    // Parked at y = 0 after a pick-up, so this counts too: the next item
    // starts with a rest count of 1.
    if (bonusLife.y >= kGroundY) {
        restTimer = wrapAdd(restTimer, 1);
        // Tested after the raise: counting from 0, the item is removed on its 201st ground frame.
        if (restTimer > kRestFrames) {
            bonusLifeSpawnX = 0;
            bonusLifeSpawnY = 0;
            takeOutOfPlay(restTimer);
        }
    }
    gfx::setSpriteSize24();
}

}  // namespace play
