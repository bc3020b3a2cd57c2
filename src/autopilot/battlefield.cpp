/*
 * Turns the game's live records into a snapshot for planning: targets with a measured speed, and
 * hazards as strikes at future frames. The reader keeps the positions seen by its previous call,
 * so it has to run once a frame for speeds to come out in pixels per frame, and a record becomes a
 * target only from its second sighting in a row. Strikes need no such history: each payload's fall
 * is played forward from where it is, or from where it would start. They are appended hazard by
 * hazard, not sorted by frame across hazards.
 */
#include "autopilot/battlefield.h"

#include "play/bonus_life.h"
#include "play/gun.h"
#include "rounds/round1_enemies.h"
#include "rounds/round5_enemies.h"
#include "state/game_state.h"

namespace autopilot {

namespace {

using state::game;

// At one row a frame, a thing bound for row -33 that starts above row -113 is still falling after
// 80 frames and gives no strike.
constexpr int kLookAhead = 80;

struct Drift {
    int rightDx, rightDy, leftDx, leftDy;
};

// A falling thing's path, frame by frame, until it strikes the ground
// (reaching `groundY`) or leaves by a side; a strike `reach` wide.
void predictFall(Battlefield& field, int x, int y, int aim, const Drift& drift, int groundY,
                 int offset, int reach, int rightBound, int leftBound) {
    for (int k = 1; k <= kLookAhead; ++k) {
        if (aim > 220) {
            x += drift.rightDx;
            y += drift.rightDy;
        } else if (aim < 220) {
            x += drift.leftDx;
            y += drift.leftDy;
        }
        // The ground is tested before the sides, so a thing reaching both in one frame still
        // strikes. A bomb at y -100 falling 2 rows a frame reaches -42 at k = 29. `offset` shifts
        // only the reported x; the side test uses the unshifted one.
        if (y >= groundY) {
            field.strikes.push_back({k, x + offset, reach});
            return;
        }
        if (x >= rightBound || x <= leftBound) {
            return;
        }
    }
}

void predictPayload(Battlefield& field, const rounds::Payload& payload, int startX, int startY,
                    const Drift& drift, int groundY, int offset, int reach, int rightBound,
                    int leftBound) {
    if (!payload.active) {
        return;
    }
    // A payload not yet started is predicted as if released now from the given start point and
    // aimed at the gun's present x.
    const bool placed = payload.started != 0;
    predictFall(field, placed ? payload.sprite.x : startX, placed ? payload.sprite.y : startY,
                placed ? payload.aim : field.gunX, drift, groundY, offset, reach, rightBound,
                leftBound);
}

// A missile hurts along its last stretch, not only where it lands.
void predictMissile(Battlefield& field) {
    const rounds::Payload& m = rounds::missile;
    if (!m.active) {
        return;
    }
    const bool placed = m.started != 0;
    int x = placed ? m.sprite.x : rounds::missileHeli.sprite.x + 10;
    int y = placed ? m.sprite.y : rounds::missileHeli.sprite.y + 13;
    const int aim = placed ? m.aim : field.gunX;
    for (int k = 1; k <= kLookAhead; ++k) {
        x += aim >= 220 ? 2 : -1;
        y += 1;
        // Falling one row a frame from -46 to -33 gives up to 14 strikes, one for each frame, so
        // the gun has to keep clear for the whole stretch.
        if (y >= -46) {
            field.strikes.push_back({k, x, 16});
        }
        if (y >= -33 || x <= 70 || x > 360) {
            return;
        }
    }
}

}  // namespace

// The position is remembered even when no target comes of it, as the baseline for the next read. A
// move of (7, 3) gives 58 and counts as a speed; (8, 0) gives 64 and is dropped.
void BattlefieldReader::addTarget(Battlefield& field, const void* record, int x, int y, bool kill) {
    seen_.push_back({record, x, y});
    for (const Seen& before : previous_) {
        if (before.record == record) {
            const int vx = x - before.x;
            const int vy = y - before.y;
            // A jump is a new run from its start point, not a speed.
            if (vx * vx + vy * vy < 64) {
                field.targets.push_back({x, y, vx, vy, kill});
            }
            return;
        }
    }
}

Battlefield BattlefieldReader::read(int round) {
    Battlefield field;
    field.gunX = play::playerGun.x;
    field.shotReady = game.shotActive == 0 || play::shot.currentFrame > 0;
    field.fireDelay = play::fireDelay;
    field.bonusInPlay = play::bonusLifeActive != 0 && play::bonusLifeStarted != 0;
    field.bonusX = play::bonusLife.x;
    // Has to come before the first addTarget: the last read's positions become previous_, and the
    // older list is emptied for this read. A record inactive for one read drops out and needs two
    // sightings again.
    previous_.swap(seen_);
    seen_.clear();
    if (round == 1) {
        using namespace rounds;
        for (const Helicopter* heli : {&missileHeli, &trooperHeli}) {
            if (heli->active) {
                addTarget(field, heli, heli->sprite.x, heli->sprite.y, true);
            }
        }
        for (const Bomber* bomber : {&bomberHeli, &leftBomber}) {
            if (bomber->active) {
                addTarget(field, bomber, bomber->sprite.x, bomber->sprite.y, true);
            }
        }
        for (const Payload* payload : {&missile, &paratrooper, &heliBomb, &bomberBomb}) {
            if (payload->active && payload->started) {
                addTarget(field, payload, payload->sprite.x, payload->sprite.y, false);
            }
        }
        predictMissile(field);
        predictPayload(field, paratrooper, trooperHeli.sprite.x + 10, trooperHeli.sprite.y + 16,
                       {1, 1, -1, 1}, -33, 0, 16, 360, 64);
        // The left drift has no sideways step, so the left bound is put out of reach; the next
        // call does the same on the right.
        predictPayload(field, heliBomb, bomberHeli.sprite.x, bomberHeli.sprite.y + 13, {2, 2, 0, 2},
                       -42, -6, 44, 360, -32768);
        predictPayload(field, bomberBomb, leftBomber.sprite.x, leftBomber.sprite.y + 13,
                       {0, 2, -2, 2}, -42, -6, 44, 32767, 65);
    } else {
        using namespace rounds;
        // Indexed in step with troopPlanes and troopers, so the order matters. Entry 0 has no
        // leftward step, hence its -32768 left bound below.
        static constexpr Drift kDrifts[kTroopPlanes] = {
            {2, 2, 0, 2}, {2, 2, -2, 2}, {1, 2, -2, 2}, {0, 2, -2, 2}};
        for (int k = 0; k < kTroopPlanes; ++k) {
            const TroopPlane& plane = troopPlanes[k];
            if (plane.active) {
                addTarget(field, &plane, plane.sprite.x, plane.sprite.y, true);
            }
            if (troopers[k].active && troopers[k].started) {
                addTarget(field, &troopers[k], troopers[k].sprite.x, troopers[k].sprite.y, false);
            }
            predictPayload(field, troopers[k], plane.sprite.x, plane.sprite.y + 16, kDrifts[k], -42,
                           0, 16, 360, k == 0 ? -32768 : 60);
        }
        if (carrierPlane.active) {
            addTarget(field, &carrierPlane, carrierPlane.sprite.x, carrierPlane.sprite.y, true);
        }
    }
    return field;
}

}  // namespace autopilot
