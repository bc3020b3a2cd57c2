#include "play/gun.h"

#include "play/prompts.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

gfx::Sprite playerGun{};
gfx::Sprite shot{};
int16_t fireDelay = 5;
GunKeys gunKeys{};

namespace {

using state::game;

constexpr int16_t kGunStep = 7;
constexpr int16_t kRightLimit = 360;
constexpr int16_t kLeftLimit = 70;
constexpr int16_t kShotStartY = -47;
constexpr int16_t kShotStep = 6;
constexpr int16_t kShotCeiling = -198;

bool stillPlaying(uint16_t status) {
    return (status & 1) != 0;
}

// Up to three shot sounds overlap: the first of the two queried copies that
// is quiet, else the third without asking.
void playShotSound() {
    sound::soundStatus(sound::antiSound1.soundNumber, sound::statusWord1);
    sound::soundStatus(sound::antiSound2.soundNumber, sound::statusWord2);
    if (!stillPlaying(sound::statusWord1)) {
        sound::playSound(sound::antiSound1);
    } else if (!stillPlaying(sound::statusWord2)) {
        sound::playSound(sound::antiSound2);
    } else {
        sound::playSound(sound::antiSound3);
    }
}

// The shot's background is saved by the shot step that follows in the
// same frame.
void fire() {
    playerGun.currentFrame = wrapAdd(playerGun.currentFrame, 1);
    playShotSound();
    game.shotActive = 1;
    shot.x = playerGun.x;
    shot.y = kShotStartY;
    fireDelay = 0;
}

}  // namespace

void readGunKeys() {
    gunKeys = {game.keyRight, game.keyLeft, game.keyFire, game.keyPause, game.keyEscape};
}

// The keys are read once each, at the step that uses them; the desert
// question in between lets them change.
void updateGun() {
    const uint16_t escape = game.keyEscape;
    if (escape) {
        play::desertPrompt();
    }
    readGunKeys();
    gunKeys.escape = escape;
    if (gunKeys.right && playerGun.x < kRightLimit) {
        playerGun.x = wrapAdd(playerGun.x, kGunStep);
        gfx::saveUnder(playerGun);
    }
    if (gunKeys.left && playerGun.x > kLeftLimit) {
        playerGun.x = wrapAdd(playerGun.x, -kGunStep);
        gfx::saveUnder(playerGun);
    }
    if (gunKeys.fire && game.shotActive == 0 && takeAndRaise(fireDelay) > 3) {
        fire();
    }
    if (gunKeys.pause) {
        play::pauseGame();
    }
}

void stepShot(void (*hitTest)()) {
    if (shot.y <= kShotCeiling) {
        game.shotActive = 0;
        return;
    }
    shot.currentFrame = 0;
    shot.y = wrapAdd(shot.y, -kShotStep);
    gfx::setSpriteSize24();
    gfx::saveUnder(shot);
    hitTest();
}

}  // namespace play
