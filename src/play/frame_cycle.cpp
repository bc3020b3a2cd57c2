/*
 * Drives a round frame by frame, with the round's own behaviour supplied through the Round it is
 * given. A frame erases the sprites, moves enemies, gun, shot and bonus item in that order, draws
 * them again and presents the back buffer after a retrace. Erasing comes first, while the sprites
 * still have the positions they were drawn at. While playerDying is set, the gun is not updated,
 * erased or drawn, and deathStep counts towards its return.
 */
#include "play/frame_cycle.h"

#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/timing.h"
#include "play/bonus_life.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/prompts.h"
#include "play/wrapping.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace play {

uint32_t playedFrames = 0;
uint32_t roundFrames = 0;

namespace {

using state::game;

void keepPlaying(sound::SoundSlot& slot, uint16_t& statusWord) {
    sound::soundStatus(slot.soundNumber, statusWord);
    // Bit 0 set means the sound is still playing. A sound that has run out is started again here,
    // which makes it loop.
    if ((statusWord & 1) == 0) {
        sound::playSound(slot);
    }
}

void keepEngineSoundsPlaying(const Round& round) {
    if (game.playerDying == 0) {
        keepPlaying(*round.engineSound1, sound::statusWord1);
        keepPlaying(*round.engineSound2, sound::statusWord2);
    }
}

// The firing image lasts one frame.
void resetGunImage(const Round& round) {
    // Runs before updateGun, so the image raised by firing lasts through this frame's draw and is
    // dropped at the start of the next.
    if (playerGun.currentFrame == round.gunBaseFrame + 1) {
        playerGun.currentFrame = round.gunBaseFrame;
    }
}

template <typename Visit>
void forEachListed(const Round& round, Visit visit) {
    gfx::setSpriteSize16();
    for (size_t i = 0; i < round.spriteCount; ++i) {
        if (*round.sprites[i].active) {
            visit(*round.sprites[i].sprite);
        }
    }
    // The callers go on to the shot and the gun, which need 24 x 24.
    gfx::setSpriteSize24();
}

void endRound(const Round& round) {
    // Both tests run: a frame that reaches the target and also costs the last life calls winRound
    // first, then shows the game over summary if lives are still below 1.
    if (game.kills >= round.killTarget) {
        round.winRound();
    }
    if (game.lives < 1) {
        platform::sleepSeconds(1);
        play::gameOverSummary();
        game.roundOver = 1;
    }
}

}  // namespace

void eraseSprites(const Round& round) {
    forEachListed(round, [](gfx::Sprite& sprite) { gfx::restoreUnder(sprite); });
    if (game.shotActive) {
        gfx::restoreUnder(shot);
    }
    // A hit image was shown last frame: the shot ends here.
    if (shot.currentFrame > 0) {
        shot.currentFrame = 0;
        game.shotActive = 0;
    }
    if (game.playerDying == 0) {
        gfx::restoreUnder(playerGun);
    }
}

void drawSprites(const Round& round) {
    forEachListed(round, [](gfx::Sprite& sprite) { gfx::drawSprite(sprite); });
    if (game.shotActive) {
        gfx::drawSprite(shot);
    }
    if (game.playerDying == 0) {
        gfx::drawSprite(playerGun);
    }
    deathStep(round);
}

// The frame of the death parks the gun and clears the playfield, the next
// one passes empty, and the third brings the gun back after "Ready!".
void deathStep(const Round& round) {
    DeathCounters& death = *round.death;
    if (game.playerDying == 1 && death.deathStarted == 0) {
        sound::stopAllSounds();
        sound::playSound(sound::aghSound);
        death.deathStarted = 1;
        gfx::setSpriteSize24();
        parkSprite(playerGun);
        // Comes before resetAfterDeath, because the erase goes by the active flags and the reset
        // may clear them.
        eraseSprites(round);
        round.resetAfterDeath();
    }
    // Starting from 0, the values taken over the three frames are 0, 1 and 2, and only the 2
    // passes. The counter is not raised unless the gun is dying.
    if (game.playerDying == 1 && takeAndRaise(death.deathFrames) > 1) {
        round.reloadBackground();
        death.deathFrames = 0;
        death.deathStarted = 0;
        game.playerDying = 0;
        play::readyMessage();
        // The message was drawn into the back buffer, so the background is copied in again to
        // remove it. The gun's background must be saved after this, or it would hold the text.
        round.reloadBackground();
        gfx::setSpriteSize24();
        playerGun.x = kGunPostX;
        playerGun.y = kGunPostY;
        gfx::saveUnder(playerGun);
        drawHighScore();
    }
}

void runFrame(const Round& round) {
    ++playedFrames;
    ++roundFrames;
    keepEngineSoundsPlaying(round);
    resetGunImage(round);
    eraseSprites(round);
    round.updateEnemies();
    if (game.playerDying == 0) {
        updateGun();
    } else {
        // Keeps gunKeys current for the announcement below, even when the gun is not updated.
        readGunKeys();
    }
    machine::announceFrameKeysRead(playedFrames);
    // Tested after the gun's update, so a new shot takes its first step in the frame it was fired,
    // from -47 to -53. Likewise, an item released by the hit test is placed by the update below in
    // the same frame.
    if (game.shotActive) {
        stepShot(round.hitTest);
    }
    if (bonusLifeActive) {
        updateBonusLife(round.bonusFallSpeed, *round.bonusRestTimer);
    }
    drawSprites(round);
    drawStatusLine();
    machine::announceFrameUpdated(playedFrames);
    gfx::waitRetrace();
    gfx::presentFrame(gfx::backBuffer);
    machine::announceFramePresented(playedFrames);
    endRound(round);
}

void runRoundLoop(const Round& round) {
    roundFrames = 0;
    // The flag is not cleared here: if it is already set on entry, no frame runs.
    while (game.roundOver == 0) {
        if (platform::frameGate()) {
            runFrame(round);
        }
    }
}

}  // namespace play
