/*
 * Carries one paratrooper through a drop for either round: the first call places him and records
 * the gun's x, and each call applies the caller's drift rules until he lands or crosses a side
 * bound. Landing plays out whole inside one call, and both endings clear his state for the next
 * drop. Sprite size is a shared setting, so the code sets 16 for him and the update leaves it at
 * 24.
 */
#include "rounds/paratroopers.h"

#include "gfx/video.h"
#include "play/explosions.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"

namespace rounds {

namespace {

using play::wrapAdd;

constexpr int16_t kDividingX = 220;
constexpr int16_t kLandingDrop = 3;  // below the gun's top
constexpr int kFlashes = 3;

void remove(Payload& trooper, int16_t fallingFrame) {
    trooper.sprite.currentFrame = fallingFrame;
    gfx::setSpriteSize16();
    play::parkSprite(trooper.sprite);
    trooper.started = 0;
    trooper.active = 0;
    trooper.aim = 0;
}

// Shown only during three presents with no retrace wait between them; he
// hurts the gun only then.
void land(Payload& trooper, const ParatrooperRules& rules) {
    gfx::Sprite& sprite = trooper.sprite;
    sound::playSound(sound::menSound);
    // Restores the background at the falling position before y changes, as the save below replaces
    // what was stored for it.
    gfx::restoreUnder(sprite);
    sprite.y = wrapAdd(play::playerGun.y, kLandingDrop);
    gfx::saveUnder(sprite);
    gfx::setSpriteSize16();
    sprite.currentFrame = rules.landedFrame;
    for (int i = 0; i < kFlashes; ++i) {
        gfx::restoreUnder(sprite);
        gfx::saveUnder(sprite);
        gfx::drawSprite(sprite);
        gfx::presentFrame(gfx::backBuffer);
    }
    // Tested before remove() parks him, while he still stands at the gun's height.
    if (play::spritesCollide(sprite, play::playerGun)) {
        play::destroyGun();
    }
    remove(trooper, rules.fallingFrame);
}

}  // namespace

void updateParatrooper(Payload& trooper, const gfx::Sprite& carrier,
                       const ParatrooperRules& rules) {
    gfx::Sprite& sprite = trooper.sprite;
    gfx::setSpriteSize16();
    if (trooper.started == 0) {
        sprite.currentFrame = rules.fallingFrame;
        sprite.x = wrapAdd(carrier.x, rules.offsetX);
        sprite.y = wrapAdd(carrier.y, rules.offsetY);
        trooper.aim = play::playerGun.x;
        trooper.started = 1;
    }
    if (trooper.aim > kDividingX) {
        sprite.x = wrapAdd(sprite.x, rules.rightDx);
        sprite.y = wrapAdd(sprite.y, rules.rightDy);
    } else if (trooper.aim < kDividingX) {
        sprite.x = wrapAdd(sprite.x, rules.leftDx);
        sprite.y = wrapAdd(sprite.y, rules.leftDy);
    }
    gfx::saveUnder(sprite);
    if (sprite.y >= rules.landingY) {
        land(trooper, rules);
    }
    if (sprite.x >= rules.rightBound || sprite.x < rules.leftBound) {
        // Passing the current frame back in leaves it unchanged on a side exit.
        remove(trooper, sprite.currentFrame);
    }
    gfx::setSpriteSize24();
}

}  // namespace rounds
