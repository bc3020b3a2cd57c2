// What the shot can hit in round 1, in the order it is tested.
#include <iterator>

#include "play/bonus_life.h"
#include "play/hit_test.h"
#include "rounds/round1.h"
#include "rounds/round1_enemies.h"

namespace rounds {

namespace {

void releaseCarriedBonusLife() {
    if (bonusCarrierCount == 3) {
        play::releaseBonusLife(bomberHeli.sprite);
        bonusCarrierCount = 0;
    }
}

// Active or not: a parked target at (0, 0), or one waiting at y = 0, lies
// beyond the shot's reach. The bomber helicopter's next flight sets its
// image again.
const play::HitTarget kRound1Targets[] = {
    {&bomberHeli.sprite,
     50,
     true,
     {&bomberHeli.active, &bomberHeli.timer, &bomberHeli.started, &bomberHeli.sprite.currentFrame},
     releaseCarriedBonusLife},
    {&trooperHeli.sprite,
     50,
     true,
     {&trooperHeli.active, &trooperHeli.timer, &trooperHeli.started},
     nullptr},
    {&leftBomber.sprite,
     50,
     true,
     {&leftBomber.active, &leftBomber.timer, &leftBomber.sprite.currentFrame, &leftBomber.started},
     nullptr},
    {&heliBomb.sprite,
     25,
     false,
     {&heliBomb.active, &heliBomb.started, &bomberHeli.dropCounter},
     nullptr},
    {&bomberBomb.sprite,
     25,
     false,
     {&bomberBomb.active, &bomberBomb.started, &leftBomber.dropCounter},
     nullptr},
    {&paratrooper.sprite, 25, false, {&paratrooper.started, &paratrooper.active}, nullptr},
    {&missileHeli.sprite,
     50,
     true,
     {&missileHeli.timer, &missileHeli.active, &missileHeli.started},
     nullptr},
    {&missile.sprite, 25, false, {&missile.started, &missile.active, &missile.aim}, nullptr},
};

}  // namespace

void hitTestRound1() {
    play::testShotAgainst(kRound1Targets, std::size(kRound1Targets));
}

}  // namespace rounds
