// What the shot can hit in round 5, in the order it is tested.
#include <iterator>

#include "play/hit_test.h"
#include "rounds/carrier_plane.h"
#include "rounds/round5.h"
#include "rounds/round5_enemies.h"
#include "rounds/troop_planes.h"

namespace rounds {

namespace {

template <int k>
void clearShotPlane() {
    clearShotTroopPlane(k);
}

// Out of play at (0, 0), which the shot never reaches, and tested all the same.
const play::HitTarget kRound5Targets[] = {
    {&troopPlanes[0].sprite, 50, true, {}, clearShotPlane<0>},
    {&troopPlanes[1].sprite, 50, true, {}, clearShotPlane<1>},
    {&troopPlanes[2].sprite, 50, true, {}, clearShotPlane<2>},
    {&troopPlanes[3].sprite, 50, true, {}, clearShotPlane<3>},
    {&carrierPlane.sprite, 50, true, {}, clearShotCarrierPlane},
    {&troopers[0].sprite, 25, false, {&troopers[0].started, &troopers[0].active}, nullptr},
    {&troopers[1].sprite, 25, false, {&troopers[1].started, &troopers[1].active}, nullptr},
    {&troopers[2].sprite, 25, false, {&troopers[2].started, &troopers[2].active}, nullptr},
    {&troopers[3].sprite, 25, false, {&troopers[3].started, &troopers[3].active}, nullptr},
};

}  // namespace

void hitTestRound5() {
    play::testShotAgainst(kRound5Targets, std::size(kRound5Targets));
}

}  // namespace rounds
