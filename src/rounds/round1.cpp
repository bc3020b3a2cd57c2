/*
 * Holds round 1's enemy records and gives the shared round loop what it needs to play them: a draw
 * list, an update, a hit test, resets and a winning sequence, bundled in one constant record.
 * Set-up loads the pictures and builds the sprites, and a separate call saves the backgrounds
 * under them. Each frame runs the carriers ahead of their payloads. A death resets the enemies,
 * the item and the shot; a restart also resets score, lives and tallies; the end of the round
 * clears state without drawing.
 */
#include "rounds/round1.h"

#include <iterator>

#include "gfx/picture.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "platform/timing.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/prompts.h"
#include "play/wrapping.h"
#include "rounds/bombers.h"
#include "rounds/helicopters.h"
#include "rounds/missile.h"
#include "rounds/paratroopers.h"
#include "rounds/round1_enemies.h"
#include "rounds/round_complete.h"
#include "rounds/sprite_sheets.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"

namespace rounds {

Helicopter missileHeli{};
Helicopter trooperHeli{};
Bomber bomberHeli{};
Bomber leftBomber{};
Payload missile{};
Payload paratrooper{};
Payload heliBomb{};
Payload bomberBomb{};
int16_t bonusCarrierCount = 0;

play::DeathCounters round1Death{};
int16_t round1BonusRestTimer = 0;

namespace {

using play::bonusLife;
using state::game;

constexpr const char* kBackground = "r1b.dat";

// By the field order, he starts 10 right of and 16 below the trooper helicopter, moves one across
// and one down per frame, and lands at y -33.
constexpr ParatrooperRules kRound1Paratrooper = {10, 16, 1, 1, -1, 1, -33, 360, 65, 2, 3};

// Each entry pairs a sprite with the address of its active flag, so the list follows play without
// being rebuilt.
const play::ListedSprite kRound1List[] = {
    {&missileHeli.sprite, &missileHeli.active}, {&missile.sprite, &missile.active},
    {&trooperHeli.sprite, &trooperHeli.active}, {&paratrooper.sprite, &paratrooper.active},
    {&bomberHeli.sprite, &bomberHeli.active},   {&heliBomb.sprite, &heliBomb.active},
    {&leftBomber.sprite, &leftBomber.active},   {&bomberBomb.sprite, &bomberBomb.active},
    {&bonusLife, &play::bonusLifeActive},
};

void updateParatrooper() {
    rounds::updateParatrooper(paratrooper, trooperHeli.sprite, kRound1Paratrooper);
}

void updateRound1Enemies() {
    // The two bombers take turns: while one is active, the other's update is skipped whole. The
    // second test comes after the first update, so a bomber helicopter that becomes active this
    // frame holds the left bomber back at once.
    if (leftBomber.active == 0) {
        updateBomberHeli();
    }
    if (heliBomb.active) {
        updateHeliBomb();
    }
    if (bomberHeli.active == 0) {
        updateLeftBomber();
    }
    if (bomberBomb.active) {
        updateBomberBomb();
    }
    // Runs before the two payload tests below, so a payload armed this frame is placed and moved
    // in this same frame.
    updateHelicopters();
    if (paratrooper.active) {
        updateParatrooper();
    }
    if (missile.active) {
        updateMissile();
    }
}

void winRound1() {
    platform::sleepSeconds(1);
    reloadRound1Background();
    gfx::presentFrame(gfx::backBuffer);
    platform::sleepSeconds(1);
    // Adds the kills and escapes to the totals and marks the round over; endRound1 then clears the
    // enemies but not those tallies.
    roundComplete();
    endRound1();
}

// Every enemy and the item out of play; the kills, score, cool-down, the
// helicopters' bobbing state and the item's rest count stay.
void resetRound1Enemies() {
    gfx::setSpriteSize16();
    for (Helicopter* heli : {&missileHeli, &trooperHeli}) {
        heli->active = 0;
        heli->started = 0;
        heli->timer = 0;
        // Back at step 0, the missile helicopter's next flight uses the first height, which the
        // normal wrap to step 1 skips.
        heli->altitudeStep = 0;
        play::parkSprite(heli->sprite);
    }
    for (Bomber* bomber : {&bomberHeli, &leftBomber}) {
        bomber->active = 0;
        bomber->started = 0;
        bomber->timer = 0;
        bomber->altitudeStep = 0;
        bomber->dropCounter = 0;
        play::parkSprite(bomber->sprite);
    }
    for (Payload* payload : {&missile, &paratrooper, &heliBomb, &bomberBomb}) {
        payload->active = 0;
        payload->started = 0;
        play::parkSprite(payload->sprite);
    }
    missile.aim = 0;
    bomberHeli.sprite.currentFrame = 3;
    // Cleared too, so that the next item falls from its carrier's place
    // rather than lying where it was parked.
    play::bonusLifeActive = 0;
    play::bonusLifeStarted = 0;
    play::parkSprite(bonusLife);
    bonusCarrierCount = 0;
    game.shotActive = 0;
}

}  // namespace

const play::Round round1 = {
    1,
    &sound::heliSound,
    &sound::heli2Sound,
    0,
    kRound1List,
    std::size(kRound1List),
    updateRound1Enemies,
    hitTestRound1,
    2,
    &round1BonusRestTimer,
    &round1Death,
    resetRound1AfterDeath,
    reloadRound1Background,
    65,
    winRound1,
};

void setupRound1() {
    machine::announceStep("setupRound1");
    gfx::allocPicture(gfx::workPicture);
    platform::setTimerRate(0);
    gfx::loadPicture(kBackground, gfx::workPicture, 1);
    platform::setTimerRate(8);
    gfx::showPicture(gfx::workPicture);
    copyPictureToBackBuffer();
    gfx::freePicture(gfx::workPicture);

    loadSheet("heli.dat");
    gfx::setSpriteSize24();
    buildSprite(play::playerGun, play::kGunPostX, play::kGunPostY, {{0, 0, 2}, {1, 1, 2}});
    buildSprite(play::shot, 0, 0, {{0, 0, 3}, {1, 1, 3}, {2, 2, 3}});
    freeSheet();

    // buildSprite is given no size, so the blast's 48 by 8 is set directly; the 16 setting below
    // must replace it before the enemy sprites are built.
    gfx::spriteWidth = 48;
    gfx::spriteHeight = 8;
    loadSheet("npe.dat");
    buildSprite(play::groundBlast, 0, 0, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    freeSheet();

    loadSheet("gy.dat");
    gfx::setSpriteSize16();
    buildSprite(missile.sprite, 0, 0, {{0, 0, 3}, {1, 1, 3}, {2, 2, 3}});
    // The first number is the frame that currentFrame selects: 2 falling and 3 landed, as in
    // kRound1Paratrooper.
    buildSprite(paratrooper.sprite, 0, 0, {{2, 2, 7}, {3, 3, 7}});
    buildSprite(heliBomb.sprite, 0, 0, {{0, 0, 0}, {1, 1, 0}});
    buildSprite(bomberBomb.sprite, 0, 0, {{0, 0, 0}, {1, 1, 0}});
    buildSprite(trooperHeli.sprite, 0, 0, {{3, 3, 6}});
    buildSprite(missileHeli.sprite, 0, 0, {{3, 3, 6}});
    buildSprite(bomberHeli.sprite, 0, 0, {{3, 3, 6}});
    buildSprite(leftBomber.sprite, 0, 0, {{5, 5, 6}});
    buildSprite(bonusLife, 0, 0, {{0, 0, 2}});
    freeSheet();

    gfx::setSpriteSize24();
    // They wait at their starting sides with y still 0; placeFlight sets both again for the
    // missile and trooper helicopters.
    bomberHeli.sprite.x = 70;
    missileHeli.sprite.x = 70;
    trooperHeli.sprite.x = 70;
    leftBomber.sprite.x = 360;
}

void saveRound1Backgrounds() {
    gfx::setSpriteSize24();
    gfx::saveUnder(play::playerGun);
    gfx::saveUnder(play::shot);
    gfx::setSpriteSize16();
    for (const gfx::Sprite* sprite :
         {&bomberBomb.sprite, &paratrooper.sprite, &missileHeli.sprite, &trooperHeli.sprite,
          &bomberHeli.sprite, &leftBomber.sprite, &missile.sprite, &bonusLife, &heliBomb.sprite}) {
        gfx::saveUnder(*sprite);
    }
}

void runRound1() {
    machine::announceStep("runRound1");
    game.highScoreReached = 0;
    // roundComplete reads this number to add up the tallies and choose the melt, so it is set
    // before the loop can end.
    game.roundNumber = 1;
    bonusCarrierCount = 0;
    play::drawHighScore();
    platform::setTimerRate(8);
    play::runRoundLoop(round1);
}

void reloadRound1Background() {
    reloadBackground(kBackground);
}

void resetRound1AfterDeath() {
    resetRound1Enemies();
    // resetRound1Enemies leaves the size at 16, while the shot is a 24-size sprite.
    gfx::setSpriteSize24();
    play::parkSprite(play::shot);
}

void restartRound1() {
    machine::announceStep("restartRound1");
    // A continue must be left when this is called, as the count drops by one without a test.
    game.continuesLeft = play::wrapAdd(game.continuesLeft, -1);
    game.lives = 3;
    game.playerDying = 0;
    game.score = 0;
    game.kills = 0;
    game.totalKills = 0;
    game.escaped = 0;
    game.totalEscaped = 0;
    // The lost attempt's last frame ran the first death step; the counters
    // go back to 0 so that the next death runs its sequence whole.
    round1Death = {};
    resetRound1Enemies();
    gfx::setSpriteSize24();
    play::playerGun.x = play::kGunPostX;
    play::playerGun.y = play::kGunPostY;
    gfx::saveUnder(play::playerGun);
    reloadRound1Background();
    play::readyMessage();
    gfx::presentFrame(gfx::backBuffer);
    // The second reload and present take the ready message off the screen again.
    reloadRound1Background();
    gfx::presentFrame(gfx::backBuffer);
    game.roundOver = 0;
    play::drawHighScore();
}

// Round 5 starts from this; nothing is erased or saved.
void endRound1() {
    // Parks no sprite, unlike resetRound1Enemies: started and the sprite positions stay as they
    // are in the helicopter and bomber records.
    for (Helicopter* heli : {&missileHeli, &trooperHeli}) {
        heli->active = 0;
        heli->timer = 0;
        heli->altitudeStep = 0;
    }
    for (Bomber* bomber : {&bomberHeli, &leftBomber}) {
        bomber->active = 0;
        bomber->timer = 0;
        bomber->dropCounter = 0;
    }
    for (Payload* payload : {&missile, &paratrooper}) {
        payload->active = 0;
        payload->started = 0;
    }
    missile.aim = 0;
    bonusCarrierCount = 0;
    game.shotActive = 0;
    play::bonusLifeActive = 0;
    play::bonusLifeStarted = 0;
    play::bonusLifeSpawnX = 0;
    play::bonusLifeSpawnY = 0;
    bonusLife.x = 0;
    bonusLife.y = 0;
}

}  // namespace rounds
