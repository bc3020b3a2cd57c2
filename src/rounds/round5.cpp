/*
 * Runs round 5 from its intro picture to the closing summary, giving the shared round loop the
 * same kind of record as round 1. Set-up frees round-1 sprites, loads the new background and
 * rebuilds the gun and bonus life beside the new planes and paratroopers, but keeps round 1's
 * shot, so setupRound1 must have run first. Each frame updates every troop plane, then its
 * paratrooper if active, and lastly lets the carrier clock decide whether the carrier plane moves.
 * A death and the round's end share one routine that clears planes and paratroopers.
 */
#include "rounds/round5.h"

#include <iterator>

#include "gfx/bitmap_text.h"
#include "gfx/picture.h"
#include "gfx/transitions.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/key_waits.h"
#include "platform/timing.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/prompts.h"
#include "play/wrapping.h"
#include "rounds/carrier_plane.h"
#include "rounds/paratroopers.h"
#include "rounds/round1_enemies.h"
#include "rounds/round5_enemies.h"
#include "rounds/round_complete.h"
#include "rounds/sprite_sheets.h"
#include "rounds/troop_planes.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace rounds {

Payload troopers[kTroopPlanes]{};
play::DeathCounters round5Death{};
int16_t round5BonusRestTimer = 0;

namespace {

using play::bonusLife;
using state::game;

constexpr const char* kBackground = "r5b.dat";
constexpr int16_t kTransparent = 1;
constexpr int16_t kCarrierDelay = 750;

// Paratrooper k drifts by its own row; the first never drifts left, the
// last never right.
constexpr int16_t kNoLeftBound = INT16_MIN;
// Aimed right of 220, paratrooper 0 moves 2 across and 2 down per frame; aimed left, he falls
// straight down at 2. No x is below INT16_MIN, so only the right bound can end his drop from the
// side.
constexpr ParatrooperRules kTrooperRules[kTroopPlanes] = {
    {0, 16, 2, 2, 0, 2, -42, 360, kNoLeftBound, 4, 5},
    {0, 16, 2, 2, -2, 2, -42, 360, 61, 4, 5},
    {0, 16, 1, 2, -2, 2, -42, 360, 61, 4, 5},
    {0, 16, 0, 2, -2, 2, -42, 360, 61, 4, 5},
};

const play::ListedSprite kRound5List[] = {
    {&troopPlanes[0].sprite, &troopPlanes[0].active}, {&troopers[0].sprite, &troopers[0].active},
    {&troopPlanes[1].sprite, &troopPlanes[1].active}, {&troopers[1].sprite, &troopers[1].active},
    {&troopPlanes[2].sprite, &troopPlanes[2].active}, {&troopers[2].sprite, &troopers[2].active},
    {&troopPlanes[3].sprite, &troopPlanes[3].active}, {&troopers[3].sprite, &troopers[3].active},
    {&carrierPlane.sprite, &carrierPlane.active},     {&bonusLife, &play::bonusLifeActive},
};

void updateRound5Enemies() {
    for (int k = 0; k < kTroopPlanes; ++k) {
        // The plane goes first, so a paratrooper placed this frame starts from where it now is.
        updateTroopPlane(k);
        if (troopers[k].active) {
            updateParatrooper(troopers[k], troopPlanes[k].sprite, kTrooperRules[k]);
        }
    }
    // The clock is raised on every call, during a crossing too. Taken values up to 750 hold the
    // plane back and 751 lets it through.
    if (play::takeAndRaise(carrierClock) > kCarrierDelay) {
        updateCarrierPlane();
    }
}

void removeTrooper(Payload& trooper) {
    // aim needs no clearing: with started at 0, updateParatrooper records a new one at the next
    // drop.
    play::parkSprite(trooper.sprite);
    trooper.started = 0;
    trooper.active = 0;
}

void removePlanesAndTroopers() {
    gfx::setSpriteSize16();
    for (int k = 0; k < kTroopPlanes; ++k) {
        resetTroopPlane(k);
    }
    for (Payload& trooper : troopers) {
        removeTrooper(trooper);
    }
}

void winRound5() {
    platform::sleepSeconds(2);
    gfx::drawTextScreen(100, 60, 33, "ENEMY RETREATING!", kTransparent);
    // runRound5 does not set roundNumber, so it is set here, ahead of roundComplete. On 5,
    // roundComplete skips the totals and the melt, and kills and escaped keep this round's values
    // for the summary.
    game.roundNumber = 5;
    roundComplete();
    reloadRound5Background();
    gfx::presentFrame(gfx::backBuffer);
    gfx::drawTextScreen(95, 50, 39, "Congratulations!", kTransparent);
    play::gameOverSummary();
    endRound5();
}

// Round 5 sets up again the records it shares with round 1, and lets go of
// the round-1 enemies, which never fly again.
void releaseRound1Sprites() {
    // The shot is not freed: setupRound5 does not build it again and uses it as it is.
    gfx::freeSprite(play::playerGun);
    gfx::freeSprite(bonusLife);
    gfx::freeSprite(play::groundBlast);
    for (Helicopter* heli : {&missileHeli, &trooperHeli}) {
        gfx::freeSprite(heli->sprite);
    }
    for (Bomber* bomber : {&bomberHeli, &leftBomber}) {
        gfx::freeSprite(bomber->sprite);
    }
    for (Payload* payload : {&missile, &paratrooper, &heliBomb, &bomberBomb}) {
        gfx::freeSprite(payload->sprite);
    }
}

}  // namespace

const play::Round round5 = {
    5,
    &sound::plnSound,
    &sound::plneSound,
    2,
    kRound5List,
    std::size(kRound5List),
    updateRound5Enemies,
    hitTestRound5,
    1,
    &round5BonusRestTimer,
    &round5Death,
    resetRound5AfterDeath,
    reloadRound5Background,
    70,
    winRound5,
};

void runRound5() {
    machine::announceStep("runRound5");
    platform::setTimerRate(0);
    showRound5Intro();
    setupRound5();
    play::readyMessage();
    reloadRound5Background();
    gfx::presentFrame(gfx::backBuffer);
    game.kills = 0;
    game.escaped = 0;
    play::bonusLifeActive = 0;
    play::bonusLifeStarted = 0;
    play::drawHighScore();
    platform::setTimerRate(8);
    play::runRoundLoop(round5);
}

// The wait does not clear lastScanCode: a key that came while the picture
// loaded ends it as soon as the picture is shown.
void showRound5Intro() {
    machine::announceStep("showRound5Intro");
    gfx::clearBackBuffer(0);
    gfx::allocPicture(gfx::workPicture);
    gfx::loadPicture("r5i.dat", gfx::workPicture, 1);
    copyPictureToBackBuffer();
    gfx::presentFrame(gfx::backBuffer);
    sound::playSound(sound::napeSound);
    platform::waitForKey();
    gfx::freePicture(gfx::workPicture);
    gfx::dissolveScreen();
    // Drops the key that ended the wait, so play does not start with it still recorded.
    game.lastScanCode = 0;
}

void setupRound5() {
    // Comes first, since the gun and bonus life records are freed here and built again below.
    releaseRound1Sprites();
    gfx::clearBackBuffer(0);
    gfx::allocPicture(gfx::workPicture);
    gfx::loadPicture(kBackground, gfx::workPicture, 1);
    copyPictureToBackBuffer();
    gfx::freePicture(gfx::workPicture);

    loadSheet("heli.dat");
    gfx::setSpriteSize24();
    // Round 5 builds gun frames 2 and 3 where round 1 built 0 and 1, so currentFrame must be moved
    // to 2 below.
    buildSprite(play::playerGun, play::kGunPostX, play::kGunPostY, {{2, 2, 2}, {3, 3, 2}});
    freeSheet();

    loadSheet("gy.dat");
    gfx::setSpriteSize16();
    for (TroopPlane& plane : troopPlanes) {
        buildSprite(plane.sprite, 0, 0,
                    {{0, 0, 8},
                     {1, 1, 8},
                     {2, 2, 8},
                     {3, 3, 8},
                     {4, 4, 8},
                     {5, 5, 8},
                     {6, 6, 8},
                     {7, 7, 8},
                     {8, 8, 8},
                     {9, 9, 8},
                     {10, 10, 8}});
    }
    for (Payload& trooper : troopers) {
        buildSprite(trooper.sprite, 0, 0, {{4, 4, 7}, {5, 5, 7}});
    }
    buildSprite(carrierPlane.sprite, 0, 0, {{0, 0, 5}});
    buildSprite(bonusLife, 0, 0, {{0, 0, 2}});
    freeSheet();

    // Backgrounds are saved once the round's picture is in the back buffer: the 16-size sprites
    // first, the gun and shot after the change to 24.
    for (const TroopPlane& plane : troopPlanes) {
        gfx::saveUnder(plane.sprite);
    }
    for (const Payload& trooper : troopers) {
        gfx::saveUnder(trooper.sprite);
    }
    gfx::saveUnder(carrierPlane.sprite);
    gfx::saveUnder(bonusLife);
    gfx::setSpriteSize24();
    play::playerGun.currentFrame = 2;
    gfx::saveUnder(play::playerGun);
    gfx::saveUnder(play::shot);
}

void reloadRound5Background() {
    reloadBackground(kBackground);
}

// The bonus life and the shot stay as they are.
void resetRound5AfterDeath() {
    removePlanesAndTroopers();
    resetCarrierPlane();
}

void endRound5() {
    removePlanesAndTroopers();
    for (TroopPlane& plane : troopPlanes) {
        // Unlike resetRound5AfterDeath, this also puts each plane back on pattern 0 and drops the
        // shot.
        plane.flightPattern = 0;
    }
    game.shotActive = 0;
}

}  // namespace rounds
