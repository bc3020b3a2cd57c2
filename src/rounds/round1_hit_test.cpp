// What the shot can hit in round 1, in the order it is tested.
#include <iterator>

#include "play/bonus_life.h"
#include "play/hit_test.h"
#include "rounds/round1.h"
#include "rounds/round1_enemies.h"

namespace rounds {

namespace {

void clearBomberHeli() {
    if (bonusCarrierCount == 3) {
        play::releaseBonusLife(bomberHeli.sprite);
        bonusCarrierCount = 0;
    }
    bomberHeli.active = 0;
    bomberHeli.timer = 0;
    bomberHeli.started = 0;
    bomberHeli.sprite.currentFrame = 0;
}

void clearTrooperHeli() {
    trooperHeli.active = 0;
    trooperHeli.timer = 0;
    trooperHeli.started = 0;
}

void clearLeftBomber() {
    leftBomber.active = 0;
    leftBomber.timer = 0;
    leftBomber.sprite.currentFrame = 0;
    leftBomber.started = 0;
}

void clearHeliBomb() {
    heliBomb.active = 0;
    heliBomb.started = 0;
    bomberHeli.dropCounter = 0;
}

void clearBomberBomb() {
    bomberBomb.active = 0;
    bomberBomb.started = 0;
    leftBomber.dropCounter = 0;
}

void clearParatrooper() {
    paratrooper.started = 0;
    paratrooper.active = 0;
}

void clearMissileHeli() {
    missileHeli.timer = 0;
    missileHeli.active = 0;
    missileHeli.started = 0;
}

void clearMissile() {
    missile.started = 0;
    missile.active = 0;
    missile.aim = 0;
}

// Active or not: a parked target at (0, 0), or one waiting at y = 0, lies
// beyond the shot's reach.
const play::HitTarget kRound1Targets[] = {
    {&bomberHeli.sprite, 50, true, clearBomberHeli},
    {&trooperHeli.sprite, 50, true, clearTrooperHeli},
    {&leftBomber.sprite, 50, true, clearLeftBomber},
    {&heliBomb.sprite, 25, false, clearHeliBomb},
    {&bomberBomb.sprite, 25, false, clearBomberBomb},
    {&paratrooper.sprite, 25, false, clearParatrooper},
    {&missileHeli.sprite, 50, true, clearMissileHeli},
    {&missile.sprite, 25, false, clearMissile},
};

}  // namespace

void hitTestRound1() {
    play::testShotAgainst(kRound1Targets, std::size(kRound1Targets));
}

}  // namespace rounds
