/*
 * Shows the images for a hit enemy, a destroyed gun and a ground blast. The hit image is only set
 * up and waits for the frame's own draw step, while the other two present the back buffer
 * themselves, so the round stands still until they finish. Enemy hits and the gun's explosion both
 * borrow the shot's sprite.
 */
#include "play/explosions.h"

#include "gfx/video.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

int16_t hitX = 0;
int16_t hitY = 0;
gfx::Sprite groundBlast{};

namespace {

using state::game;

constexpr int16_t kHitImage = 2;
constexpr int16_t kBlastImages = 4;

void showBackBuffer() {
    gfx::waitRetrace();
    gfx::presentFrame(gfx::backBuffer);
}

void setBlastSize() {
    gfx::spriteWidth = 48;
    gfx::spriteHeight = 8;
}

}  // namespace

void showHitExplosion() {
    shot.x = hitX;
    shot.y = hitY;
    gfx::setSpriteSize24();
    gfx::saveUnder(shot);
    // An image above 0 is also the signal by which eraseSprites ends the shot in the next frame.
    shot.currentFrame = kHitImage;
}

// The second save happens while the first image is still drawn, so the
// second image lands over the first.
void showGunExplosion() {
    for (int image = 0; image < 2; ++image) {
        gfx::saveUnder(shot);
        gfx::drawSprite(shot);
        showBackBuffer();
        shot.currentFrame = wrapAdd(shot.currentFrame, 1);
    }
    gfx::restoreUnder(shot);
    shot.currentFrame = 0;
}

void destroyGun() {
    // Hands over to deathStep, which parks the gun at the end of the draw step.
    game.playerDying = 1;
    game.lives = wrapAdd(game.lives, -1);
    gfx::setSpriteSize24();
    shot.currentFrame = 1;
    shot.x = playerGun.x;
    shot.y = playerGun.y;
    // The first call shows images 1 and 2 and leaves the image at 0, so the second shows 0 and 1.
    showGunExplosion();
    showGunExplosion();
    sound::playSound(sound::aghSound);
    parkSprite(shot);
    game.shotActive = 0;
}

// The images pile up with no erase between them.
void detonateGroundBlast() {
    sound::playSound(sound::napeSound);
    groundBlast.currentFrame = 0;
    setBlastSize();
    gfx::saveUnder(groundBlast);
    for (int16_t image = 0; image < kBlastImages; ++image) {
        gfx::drawSprite(groundBlast);
        showBackBuffer();
        if (image < kBlastImages - 1) {
            groundBlast.currentFrame = wrapAdd(groundBlast.currentFrame, 1);
        }
    }
    gfx::restoreUnder(groundBlast);
    gfx::saveUnder(groundBlast);
    // Still at 48 x 8, so the corners must be less than 42 apart across and 7 down; a blast placed
    // 6 below the gun passes on y.
    if (spritesCollide(groundBlast, playerGun)) {
        destroyGun();
    }
    groundBlast.currentFrame = 0;
    gfx::setSpriteSize24();
}

}  // namespace play
